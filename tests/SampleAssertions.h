#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Fails the calling test unless both buffers hold the same channels and samples, bit for bit. */
void expectSameSamples (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected);
