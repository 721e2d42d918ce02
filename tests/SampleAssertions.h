#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Fails the calling test unless both buffers hold the same channels and samples, bit for bit. */
void expectSameSamples (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected);

/** Fails the calling test unless the two stretches of LENGTH samples, from the starts, are the same
    in every channel, bit for bit. */
void expectSameSamples (const juce::AudioBuffer<float>& actual, int actualStart, const juce::AudioBuffer<float>& expected, int expectedStart, int length);
