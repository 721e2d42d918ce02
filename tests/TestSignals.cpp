/*
 * Builds input buffers by writing each sample of a new buffer and returning it by value, so calls
 * share no state and the same arguments give the same signal. A channel can then be copied out as
 * doubles for a calculation in higher precision.
 */
#include "tests/TestSignals.h"

namespace TestSignals
{
namespace
{
constexpr double sweepStartHz = 20.0;
constexpr double sweepEndFractionOfRate = 0.45;
} // namespace

juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, float amplitude, juce::int64 seed)
{
    // One generator runs through the channels in turn, so the second channel continues the random
    // sequence where the first stopped.
    juce::Random random (seed);
    juce::AudioBuffer<float> samples (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            samples.setSample (channel, i, amplitude * (2.0f * random.nextFloat() - 1.0f));

    return samples;
}

juce::AudioBuffer<float> makeSweep (int numChannels, int numSamples, double sampleRate, float amplitude)
{
    juce::AudioBuffer<float> samples (numChannels, numSamples);
    const auto duration = numSamples / sampleRate;
    // At 48000 Hz the sweep ends at 21600 Hz, which makes the ratio 1080.
    const auto ratio = sweepEndFractionOfRate * sampleRate / sweepStartHz;

    for (int channel = 0; channel < numChannels; ++channel)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            // Down-sweeping channels run the same sweep backwards in time.
            const auto time = (channel == 0 ? i : numSamples - 1 - i) / sampleRate;
            // Integrates the frequency 20 * ratio^(time / duration), so the phase starts at zero
            // and has no jumps.
            const auto phase = juce::MathConstants<double>::twoPi * sweepStartHz * duration / std::log (ratio)
                               * (std::pow (ratio, time / duration) - 1.0);
            samples.setSample (channel, i, (float) (amplitude * std::sin (phase)));
        }
    }

    return samples;
}

std::vector<double> channelSamples (const juce::AudioBuffer<float>& buffer, int channel)
{
    const auto* samples = buffer.getReadPointer (channel);
    return { samples, samples + buffer.getNumSamples() };
}
} // namespace TestSignals
