#pragma once

#include <juce_core/juce_core.h>

/** A parameter value given on the command line, to be set at a sample position (0 for --set). */
struct ParameterAssignment
{
    juce::int64 samplePosition = 0;
    juce::String name;
    juce::String value;
};

/** What the user asked the host to do, parsed from the command line. */
struct HostCommand
{
    juce::String verb;
    juce::File bundle;
    juce::File inputFile;
    juce::File outputFile;
    double sampleRate = 48000.0;
    bool sampleRateGiven = false;
    int blockSize = 512;
    int numChannels = 2;
    bool numChannelsGiven = false;
    double seconds = 3.0;
    juce::Array<ParameterAssignment> assignments;
};

/** Thrown for any input the host cannot accept; main turns it into one line on stderr. */
struct HostError : public std::runtime_error
{
    explicit HostError (const juce::String& message) : std::runtime_error (message.toStdString()) {}
};

/** Parses argv (without the program name). Throws HostError on anything it does not understand. */
HostCommand parseHostCommandLine (const juce::StringArray& arguments);

juce::String hostUsage();
