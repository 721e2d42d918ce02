/*
 * Runs the built plug-in bundle through the host program and checks the audio files it writes. One
 * test compares the energy lost in each band with a reference model's prediction; the other
 * compares samples before, during and after a bypassed stretch. Both go through renderWithHost,
 * which turns a buffer and options into a command line and reads the result back.
 */
#include "tests/ButterworthReference.h"
#include "tests/HostTestSupport.h"
#include "tests/SampleAssertions.h"
#include "tests/TestSignals.h"

#include <gtest/gtest.h>

namespace
{
// The plug-in follows the reference so closely that the band energies agree to about 1e-5 dB.
constexpr double energyToleranceDb = 0.001;

// The band's energy is measured in its core, through steep filters well inside the corners: near
// and beyond a corner the band's phase shift makes the subtraction add energy rather than remove it.
constexpr int coreFilterOrder = 8;

struct BandCore
{
    const char* name;
    double lowHz;
    double highHz;
};

const BandCore bandCores[] = { { "DeHarsh", 1500.0, 4000.0 }, { "DeBrevy", 200.0, 450.0 } };

// The demo voice has enough in both cores for the subtraction at -3 dB to show plainly.
constexpr double smallestExpectedReductionDb = 1.0;

/** Renders through the built bundle with our host; the input is the built-in demo when empty. */
juce::AudioBuffer<float> renderWithHost (const juce::AudioBuffer<float>& input, double sampleRate, const juce::StringArray& options)
{
    ScratchFolder scratch;
    juce::StringArray arguments { "render", builtBundle().getFullPathName(), "--out", scratch.file ("out.wav").getFullPathName() };

    // A given input carries its rate in the WAV file. Without one, the rate goes on the command
    // line as a whole number, so a fractional rate would lose its fraction.
    if (input.getNumSamples() > 0)
    {
        writeWav (scratch.file ("in.wav"), input, sampleRate);
        arguments.addArray ({ "--in", scratch.file ("in.wav").getFullPathName() });
    }
    else
    {
        arguments.addArray ({ "--rate", juce::String ((int) sampleRate) });
    }

    arguments.addArray (options);
    const auto run = runHost (arguments);
    // EXPECT and not ASSERT, because ASSERT macros need a function returning void. After a failed
    // run the code still goes on to read the output file.
    EXPECT_EQ (run.exitCode, 0) << run.errors;
    return readWav (scratch.file ("out.wav"));
}

// Chains the high-pass and low-pass sections into one band-pass and sums the squared output. The
// sum is not divided by length, so compare it only between signals of equal length.
double energyInCore (const std::vector<double>& samples, double sampleRate, const BandCore& core)
{
    using namespace ButterworthReference;
    auto sections = designCut (Cut::highPass, core.lowHz, coreFilterOrder, sampleRate);
    const auto lowPass = designCut (Cut::lowPass, core.highHz, coreFilterOrder, sampleRate);
    sections.insert (sections.end(), lowPass.begin(), lowPass.end());

    double sum = 0.0;

    for (const auto sample : filter (sections, samples))
        sum += sample * sample;

    return sum;
}
} // namespace

TEST (HostBands, BothAmountsAt100LowerEachBandByWhatTheReferencePredicts)
{
    using Reach = ButterworthReference::Reach;

    struct Rate
    {
        const char* name;
        double sampleRate;
        Reach deHarsh;
    };

    // Half of 11025 is 5512.5 Hz, below the 8000 Hz corner but still above the 4000 Hz top of the
    // higher core, so both cores can be measured at either rate.
    const Rate rates[] = { { "48000 Hz", 48000.0, Reach::wholeBand },
                           { "11025 Hz: the 8000 Hz corner lies above half the rate, DeHarsh is its high-pass alone", 11025.0, Reach::highPassAlone } };

    for (const auto& rate : rates)
    {
        SCOPED_TRACE (rate.name);
        const auto sampleRate = rate.sampleRate;
        // Rendering the demo with bypass on yields the signal the chains receive, which serves as
        // input for the reference too.
        const auto input = renderWithHost ({}, sampleRate, { "--set", "Bypass=on" });
        const auto output = renderWithHost ({}, sampleRate, { "--set", "DeHarsh=100", "--set", "DeBrevy=100" });
        ASSERT_EQ (output.getNumChannels(), input.getNumChannels());
        ASSERT_GT (input.getNumSamples(), 0);

        for (int channel = 0; channel < input.getNumChannels(); ++channel)
        {
            const auto in = TestSignals::channelSamples (input, channel);
            const auto out = TestSignals::channelSamples (output, channel);
            const auto expected = ButterworthReference::subtractBands (in, sampleRate, 100.0, 100.0, rate.deHarsh);

            for (const auto& core : bandCores)
            {
                SCOPED_TRACE (juce::String (core.name) + ", channel " + juce::String (channel));
                const auto energyIn = energyInCore (in, sampleRate, core);
                // Input over output, so a loss comes out positive: half the energy left gives 10 *
                // log10 (2), about 3.01 dB.
                const auto measuredDb = 10.0 * std::log10 (energyIn / energyInCore (out, sampleRate, core));
                const auto predictedDb = 10.0 * std::log10 (energyIn / energyInCore (expected, sampleRate, core));

                // Guards against an empty pass: if the reference predicted almost no loss, a
                // plug-in that did nothing could agree with it.
                EXPECT_GT (predictedDb, smallestExpectedReductionDb);
                EXPECT_NEAR (measuredDb, predictedDb, energyToleranceDb);
            }
        }
    }
}

TEST (HostBands, BypassLeavesTheSignalAndTheChainsResumeWhereTheyStopped)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    // With blocks of 512, bypass covers samples 2048 to 4095 of 6144. Both switches fall on block
    // boundaries.
    constexpr int bypassStart = 4 * blockSize;
    constexpr int bypassEnd = 8 * blockSize;
    constexpr int length = 12 * blockSize;
    const juce::StringArray amounts { "--block", juce::String (blockSize), "--set", "DeHarsh=100", "--set", "DeBrevy=37.5" };

    const auto input = TestSignals::makeNoise (2, length, 0.5f, 404);

    auto withBypass = amounts;
    withBypass.addArray ({ "--change", juce::String (bypassStart) + ":Bypass=on", "--change", juce::String (bypassEnd) + ":Bypass=off" });
    const auto bypassed = renderWithHost (input, sampleRate, withBypass);

    // What the chains see when bypass holds them still: the signal without the bypassed stretch.
    juce::AudioBuffer<float> withoutStretch (2, length - (bypassEnd - bypassStart));

    for (int channel = 0; channel < 2; ++channel)
    {
        // Joins input 0 to 2047 and 4096 to 6143 into 4096 continuous samples.
        withoutStretch.copyFrom (channel, 0, input, channel, 0, bypassStart);
        withoutStretch.copyFrom (channel, bypassStart, input, channel, bypassEnd, length - bypassEnd);
    }

    const auto continuous = renderWithHost (withoutStretch, sampleRate, amounts);

    // The lengths must hold first, as the ranges compared below run to the end of both buffers.
    ASSERT_EQ (bypassed.getNumSamples(), length);
    ASSERT_EQ (continuous.getNumSamples(), withoutStretch.getNumSamples());
    expectSameSamples (bypassed, 0, continuous, 0, bypassStart);
    expectSameSamples (bypassed, bypassStart, input, bypassStart, bypassEnd - bypassStart);
    // Output from 4096 on must equal the continuous render from 2048 on. Chains that had been
    // reset, or had kept running during bypass, would carry a different state and differ here.
    expectSameSamples (bypassed, bypassEnd, continuous, bypassStart, length - bypassEnd);
}
