#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Test signals for the band filters, and their samples in double precision for the reference. */
namespace TestSignals
{
/** Uniform noise from a fixed seed, in -amplitude to amplitude; every channel differs. */
juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, float amplitude, juce::int64 seed);

/** A logarithmic sine sweep from 20 Hz to 0.45 times the rate; a second channel sweeps down. */
juce::AudioBuffer<float> makeSweep (int numChannels, int numSamples, double sampleRate, float amplitude);

/** One channel's samples, widened to double. */
std::vector<double> channelSamples (const juce::AudioBuffer<float>& buffer, int channel);
} // namespace TestSignals
