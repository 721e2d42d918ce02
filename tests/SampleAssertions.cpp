/*
 * Compares audio buffers for the tests, sample by sample, and stops at the first difference,
 * naming its channel and sample.
 */
#include "tests/SampleAssertions.h"

#include <gtest/gtest.h>

void expectSameSamples (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
{
    // Sizes come first: a failed ASSERT returns at once, so the loops cannot run past a smaller
    // buffer.
    ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels());
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());

    for (int channel = 0; channel < expected.getNumChannels(); ++channel)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (channel, i), expected.getSample (channel, i)) << "channel " << channel << ", sample " << i;
}

void expectSameSamples (const juce::AudioBuffer<float>& actual, int actualStart, const juce::AudioBuffer<float>& expected, int expectedStart, int length)
{
    // Lengths are not compared here, so the caller must keep both stretches inside their buffers.
    ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels());

    for (int channel = 0; channel < expected.getNumChannels(); ++channel)
        for (int i = 0; i < length; ++i)
            ASSERT_EQ (actual.getSample (channel, actualStart + i), expected.getSample (channel, expectedStart + i)) << "channel " << channel << ", sample " << actualStart + i;
}
