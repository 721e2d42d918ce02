#pragma once

#include "host/DemoSignal.h"
#include "host/HostCommandLine.h"

#include <juce_audio_formats/juce_audio_formats.h>

/** The audio a render reads, a block at a time: the input file (--in) or the built-in demo. Throws
    HostError for an input the host cannot take: not audio, not 1 or 2 channels, a sample rate
    outside the host's limits, or not the rate or channel count asked for. */
class RenderSource
{
public:
    explicit RenderSource (const HostCommand& command);

    /** Fills the block with the samples from the position on. */
    void read (juce::AudioBuffer<float>& block, juce::int64 position);

    double getSampleRate() const { return sampleRate; }
    int getNumChannels() const { return numChannels; }
    juce::int64 getNumSamples() const { return numSamples; }

private:
    void openInput (const HostCommand& command);

    juce::File inputFile;
    std::unique_ptr<juce::AudioFormatReader> reader;
    std::unique_ptr<DemoSignal> demo;
    double sampleRate;
    int numChannels;
    juce::int64 numSamples;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenderSource)
};
