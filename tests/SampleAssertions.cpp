/*
 * Compares the dimensions first, so that the indices are valid in both buffers, then the samples
 * with ==, stopping at the first difference; a NaN therefore matches nothing, not even another
 * NaN.
 */
#include "tests/SampleAssertions.h"

#include <gtest/gtest.h>

void expectSameSamples (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
{
    ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels());
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());

    for (int channel = 0; channel < expected.getNumChannels(); ++channel)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (channel, i), expected.getSample (channel, i)) << "channel " << channel << ", sample " << i;
}
