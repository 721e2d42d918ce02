#pragma once

#include <juce_core/juce_core.h>

/** A program and its arguments in the form execv takes, valid while the object lives. */
struct ArgumentVector
{
    ArgumentVector (const juce::String& program, const juce::StringArray& arguments);

    char** get() { return pointers.data(); }

    std::vector<std::string> strings;
    std::vector<char*> pointers;
};

/** How a program ended. */
struct ProgramEnd
{
    int exitCode = -1; // 128 + the signal where one ended it
    long peakResidentKilobytes = 0; // the largest resident set the program had
};

/** Runs a program (looked up on PATH unless the name has a slash) with its output and errors
    written to the files, or left on ours where a file is juce::File(), and waits for it to end. */
ProgramEnd runToEnd (const juce::String& program, const juce::StringArray& arguments, const juce::File& output, const juce::File& errors);

/** The freshly built plug-in bundle, "Brevimo Tesk.vst3". */
juce::File builtBundle();

/** A folder of its own for one run's files, removed with the object. */
struct ScratchFolder
{
    ScratchFolder();
    ~ScratchFolder();

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    juce::File folder;
};
