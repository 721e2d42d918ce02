#pragma once

#include "tests/HostProcess.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

/** What one run of our host printed and returned. */
struct HostRun
{
    int exitCode = -1;
    juce::String output;
    juce::String errors;
    long peakResidentKilobytes = 0; // the largest resident set the program had

    juce::StringArray outputLines() const { return juce::StringArray::fromLines (output.trimEnd()); }
};

/** Runs a program (looked up on PATH unless the name has a slash) and waits for it to end. */
HostRun runProgram (const juce::String& program, const juce::StringArray& arguments);

/** Runs brevimo-host with the arguments and waits for it to end. */
HostRun runHost (const juce::StringArray& arguments);

/** Writes a 32-bit float WAV of the samples, one after another the number of times, so that what
    the host reads back is exactly these samples. */
void writeWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, int times = 1);

/** Reads a whole WAV file; fails the calling test when it cannot. */
juce::AudioBuffer<float> readWav (const juce::File& file, double* sampleRate = nullptr);

/** Takes a screenshot of an X window with ImageMagick's import, keeps it as NAME.png in the
    screenshot folder (out/screenshots) and reads it back. */
juce::Image screenshotOfWindow (const juce::String& xWindowId, const juce::String& name);
