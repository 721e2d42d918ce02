#pragma once

#include <juce_core/juce_core.h>

/** The sample rates the host renders at, whether given with --rate or read from the input file. */
constexpr int lowestSampleRate = 8000;
constexpr int highestSampleRate = 1536000;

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
    bool secondsGiven = false;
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

/** "1 channel", "2 channels": a count and its noun, singular for one. */
juce::String countOf (juce::int64 count, const juce::String& noun);

/** Prints one "brevimo-host: warning: ..." line on stderr. */
void printWarning (const juce::String& message);
