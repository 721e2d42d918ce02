/*
 * Renders generated signals through processors and checks the output against a double-precision
 * model of the two bands, or against a second render that should end in the same samples. `render`
 * builds, prepares and sets up a new processor for each call, so its result starts from chains at
 * rest; tests that change something midway drive a processor of their own. Checks against the
 * model allow an error in dBFS, since the processor filters in float. Checks between two renders
 * ask for equal samples, so both sides must run the same arithmetic on the same history.
 */
#include "tests/ButterworthReference.h"
#include "tests/ProcessorDriver.h"
#include "tests/TestSignals.h"

#include <gtest/gtest.h>

namespace
{
// Includes blocks of one sample and blocks longer than the 512 announced to prepareToPlay.
const std::vector<int> variedBlockSizes { 512, 1, 17, 480, 64, 1023, 4096, 3, 256, 2000 };

// The largest difference from the double-precision reference measures -99.4 dBFS: a sweep at
// 96000 Hz with DeBrevy at 100, where the float coefficients of the low corners are least exact.
constexpr double referenceErrorBoundDbFs = -98.0;

// Half of full scale. The bound above is absolute and not relative to the signal, so a higher
// level here brings larger rounding errors to hold against the same -98 dBFS, which is about
// 1.26e-5 in linear terms.
constexpr float testLevel = 0.5f;

// Filled by position throughout, as in `{ 37.5f, 100.0f }`, and both members are floats, so
// swapping their order would still compile and quietly exchange the bands.
struct Amounts
{
    float deHarsh;
    float deBrevy;
};

// An amount of 0 still takes its band away at -53 dB, so the first pair is no bypass. The unequal
// pairs would show the two amounts being exchanged, which equal ones cannot.
const Amounts amountPairs[] = { { 0.0f, 0.0f }, { 100.0f, 0.0f }, { 0.0f, 100.0f }, { 37.5f, 100.0f }, { 100.0f, 100.0f } };

enum class Signal
{
    noise,
    sweep
};

/** The signal for one second at the rate, then a quarter second of silence for the filters' tails. */
juce::AudioBuffer<float> makeSignal (Signal kind, int numChannels, double sampleRate)
{
    const auto soundLength = (int) sampleRate;
    // The cast comes before the division, so the quarter is rounded down: 11025 Hz gives 2756
    // samples and 290 Hz gives 72.
    const auto silenceLength = (int) sampleRate / 4;
    auto sound = kind == Signal::noise ? TestSignals::makeNoise (numChannels, soundLength, testLevel, 1234)
                                       : TestSignals::makeSweep (numChannels, soundLength, sampleRate, testLevel);

    juce::AudioBuffer<float> signal (numChannels, soundLength + silenceLength);
    // A new buffer's samples are undefined and the copy below covers only the first second, so the
    // tail is silent only because of this call.
    signal.clear();

    for (int channel = 0; channel < numChannels; ++channel)
        signal.copyFrom (channel, 0, sound, channel, 0, soundLength);

    return signal;
}

using Reach = ButterworthReference::Reach;

/** A rate and what the plug-in keeps of each band there. */
struct RateCase
{
    const char* name;
    double sampleRate;
    // Stated by hand for each rate and passed to the reference, so the expected result does not
    // depend on the processor's own decision about which corners fit.
    Reach deHarsh;
    Reach deBrevy;
};

// Returns a linear magnitude over all channels and samples; callers convert it with `toDbFs`. The
// output must be at least as long as the input and must come from chains that started at rest, as
// `render` provides.
double largestErrorFromReference (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                                  const RateCase& rate, Amounts amounts)
{
    double largest = 0.0;

    for (int channel = 0; channel < input.getNumChannels(); ++channel)
    {
        // The reference gets one channel at a time and no earlier state, so any leakage between
        // channels in the processor counts as error.
        const auto expected = ButterworthReference::subtractBands (TestSignals::channelSamples (input, channel), rate.sampleRate,
                                                                   amounts.deHarsh, amounts.deBrevy, rate.deHarsh, rate.deBrevy);
        const auto* actual = output.getReadPointer (channel);

        for (size_t i = 0; i < expected.size(); ++i)
            largest = std::max (largest, std::abs ((double) actual[i] - expected[i]));
    }

    return largest;
}

// The floor keeps an exact match from becoming minus infinity: an error of 0 reads as -600 dBFS,
// far under any bound. A magnitude of 0.5 reads as about -6.02.
double toDbFs (double magnitude)
{
    return 20.0 * std::log10 (std::max (magnitude, 1.0e-30));
}

// Returns the processed copy and leaves `input` as it was, because callers compare the two
// afterwards. Tests that look for equal samples pass the same block sizes to both sides, while the
// reference checks keep the varied default.
juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, double sampleRate, Amounts amounts,
                                 const std::vector<int>& blockSizes = variedBlockSizes)
{
    BrevimoTeskAudioProcessor processor;
    ProcessorDriver::prepare (processor, input.getNumChannels(), sampleRate);
    // Set before the first block, so the whole render runs at one pair of amounts and has no step
    // in it.
    ProcessorDriver::setAmounts (processor, amounts.deHarsh, amounts.deBrevy);
    auto output = input;
    ProcessorDriver::processInBlocks (processor, output, blockSizes);
    return output;
}

// Compares for exact equality, where 0.0 and -0.0 count as equal and a NaN equals nothing.
// ASSERT_EQ leaves this helper at the first mismatch, so a broken run reports one sample instead
// of thousands, but the calling test goes on.
void expectSameSamples (const juce::AudioBuffer<float>& actual, int actualChannel, int actualStart,
                        const juce::AudioBuffer<float>& expected, int expectedChannel, int expectedStart, int length)
{
    for (int i = 0; i < length; ++i)
        ASSERT_EQ (actual.getSample (actualChannel, actualStart + i), expected.getSample (expectedChannel, expectedStart + i)) << "sample " << actualStart + i;
}

void expectSameBuffers (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
{
    // The sizes come first because the sample loop takes its range from `expected`; a smaller
    // `actual` would be read past its end.
    ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels());
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());

    for (int channel = 0; channel < expected.getNumChannels(); ++channel)
    {
        SCOPED_TRACE ("channel " + std::to_string (channel));
        // A mismatch ends only this channel's comparison, so the next channel is still checked and
        // reported under its own trace.
        expectSameSamples (actual, channel, 0, expected, channel, 0, expected.getNumSamples());
    }
}

juce::String describe (const RateCase& rate, int numChannels, Amounts amounts, Signal kind)
{
    return juce::String (rate.name) + ", " + (numChannels == 1 ? "mono" : "stereo") + ", " + juce::String (amounts.deHarsh)
           + "/" + juce::String (amounts.deBrevy) + ", " + (kind == Signal::noise ? "noise" : "sweep");
}

/** Runs every amount pair, signal and layout at each rate and holds each result to the bound. */
double largestErrorAtRates (std::initializer_list<RateCase> rates)
{
    // Each rate gives 2 layouts x 5 amount pairs x 2 signals = 20 renders. The largest error over
    // all of them is returned so that the caller can print how much room is left under the bound.
    double largest = 0.0;

    for (const auto& rate : rates)
        for (const auto numChannels : { 1, 2 })
            for (const auto& amounts : amountPairs)
                for (const auto kind : { Signal::noise, Signal::sweep })
                {
                    SCOPED_TRACE (describe (rate, numChannels, amounts, kind));
                    const auto input = makeSignal (kind, numChannels, rate.sampleRate);
                    const auto error = largestErrorFromReference (input, render (input, rate.sampleRate, amounts), rate, amounts);

                    // EXPECT and not ASSERT, so one failing case does not stop the others and
                    // `largest` still covers every combination.
                    EXPECT_LT (toDbFs (error), referenceErrorBoundDbFs);
                    largest = std::max (largest, error);
                }

    return largest;
}
} // namespace

// At these three rates every corner lies below half the rate, so both bands are expected whole.
TEST (BandSubtraction, OutputMatchesTheDoublePrecisionReference)
{
    const auto largest = largestErrorAtRates ({ { "44100 Hz", 44100.0, Reach::wholeBand, Reach::wholeBand },
                                                { "48000 Hz", 48000.0, Reach::wholeBand, Reach::wholeBand },
                                                { "96000 Hz", 96000.0, Reach::wholeBand, Reach::wholeBand } });

    std::cout << "largest difference from the reference: " << toDbFs (largest) << " dBFS\n";
    // Goes into the test report as a property, so the margin can be followed even while the test
    // passes.
    RecordProperty ("largestErrorDbFs", juce::String (toDbFs (largest), 2).toStdString());
}

// The rates step down past one corner after another. At 16000 Hz half the rate is 8000 Hz, which
// DeHarsh's low-pass corner reaches; at 2000 Hz its high-pass corner is reached too. DeBrevy loses
// its low-pass between 2000 and 1200 Hz, and at 290 Hz its high-pass as well.
TEST (BandSubtraction, LowRatesMatchTheReferenceWithoutTheBandsTheyCannotHold)
{
    // Where a corner reaches half the rate: a low-pass there leaves the high-pass alone, a high-pass
    // there silences its band, and a silent band leaves the input less the other band alone.
    const auto largest = largestErrorAtRates ({
        { "16000 Hz: DeHarsh is its high-pass alone", 16000.0, Reach::highPassAlone, Reach::wholeBand },
        { "11025 Hz: DeHarsh is its high-pass alone", 11025.0, Reach::highPassAlone, Reach::wholeBand },
        { "8000 Hz: DeHarsh is its high-pass alone", 8000.0, Reach::highPassAlone, Reach::wholeBand },
        { "2000 Hz: DeHarsh silent, DeBrevy whole", 2000.0, Reach::silent, Reach::wholeBand },
        { "1200 Hz: DeHarsh silent, DeBrevy is its high-pass alone", 1200.0, Reach::silent, Reach::highPassAlone },
        { "290 Hz: both silent, the input comes out unchanged", 290.0, Reach::silent, Reach::silent },
    });

    std::cout << "largest difference from the reference at low rates: " << toDbFs (largest) << " dBFS\n";
}

// Measures the gains instead of the output error. The three rows lie on a line in decibels, -53 +
// amount / 2, so an amount of 50 gives -28 dB, or 10^(-28/20) = 0.039811.
TEST (BandSubtraction, EachBandIsTakenAwayAtTheGainOfItsLevel)
{
    constexpr double sampleRate = 48000.0;

    struct Row
    {
        float amount;
        double gain; // of the level -53 dB, -28 dB or -3 dB, to the digits quoted
        double tolerance; // one unit in the last digit quoted
    };

    const Row rows[] = { { 0.0f, 0.0022387, 1.0e-7 }, { 50.0f, 0.039811, 1.0e-6 }, { 100.0f, 0.70795, 1.0e-5 } };

    const auto input = TestSignals::makeNoise (1, (int) sampleRate, testLevel, 91);
    const auto x = TestSignals::channelSamples (input, 0);
    // The bands at unity gain, taken from the same input, so that the removed signal should be one
    // gain times `h` plus another times `b`.
    const auto h = ButterworthReference::deHarshBand (x, sampleRate);
    const auto b = ButterworthReference::deBrevyBand (x, sampleRate);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.amount);
        const auto y = TestSignals::channelSamples (render (input, sampleRate, { row.amount, row.amount }), 0);

        // The gains that best explain what was taken away, by least squares over both bands.
        double hh = 0.0, hb = 0.0, bb = 0.0, rh = 0.0, rb = 0.0;

        for (size_t i = 0; i < x.size(); ++i)
        {
            // The output is the input less both scaled bands, so this difference is their sum,
            // plus the float rounding that the sums over 48000 samples average out.
            const auto removed = x[i] - y[i];
            hh += h[i] * h[i];
            hb += h[i] * b[i];
            bb += b[i] * b[i];
            rh += removed * h[i];
            rb += removed * b[i];
        }

        // Solves the two normal equations, hh * gH + hb * gB = rh and hb * gH + bb * gB = rb, by
        // Cramer's rule. The cross term `hb` matters because the bands overlap: rh / hh alone
        // would credit DeHarsh with part of what DeBrevy removed. The determinant would be zero
        // only if one band were a multiple of the other.
        const auto determinant = hh * bb - hb * hb;
        const auto deHarshGain = (rh * bb - rb * hb) / determinant;
        const auto deBrevyGain = (rb * hh - rh * hb) / determinant;

        EXPECT_NEAR (deHarshGain, row.gain, row.tolerance);
        EXPECT_NEAR (deBrevyGain, row.gain, row.tolerance);
    }
}

TEST (BandSubtraction, LowRatesStayFiniteAndBoundedAtFullScale)
{
    // Full-scale noise through the two bands at -3 dB can at most double and a half the peak.
    constexpr float outputBound = 2.5f;

    for (const auto sampleRate : { 16000.0, 11025.0, 8000.0 })
    {
        SCOPED_TRACE (juce::String (sampleRate) + " Hz");
        // Four seconds, 64000 samples at 16000 Hz, give a filter that is slowly unstable time to
        // grow past the bound.
        const auto input = TestSignals::makeNoise (2, (int) sampleRate * 4, 1.0f, 77);
        const auto output = render (input, sampleRate, { 100.0f, 100.0f });

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int i = 0; i < output.getNumSamples(); ++i)
            {
                const auto sample = output.getSample (channel, i);
                ASSERT_TRUE (std::isfinite (sample)) << "channel " << channel << ", sample " << i;
                ASSERT_LE (std::abs (sample), outputBound) << "channel " << channel << ", sample " << i;
            }
        }
    }
}

// The dry input is part of the output, so a subnormal that is not treated as zero would come
// through and fail the exact comparison.
TEST (BandSubtraction, SilenceAndSubnormalsComeOutAsExactZeros)
{
    struct Row
    {
        const char* name;
        float value;
        // Negates the odd samples, so the input swings at half the rate instead of holding one
        // constant value.
        bool alternateSign;
    };

    // Every value lies below the smallest normal float, about 1.18e-38; the factor 0.99 keeps the
    // last row just under it.
    const Row rows[] = {
        { "zeros", 0.0f, false },
        { "positive subnormals", 1.0e-40f, false },
        { "negative subnormals", -1.0e-40f, false },
        { "alternating smallest subnormals", std::numeric_limits<float>::denorm_min(), true },
        { "alternating largest subnormals", std::numeric_limits<float>::min() * 0.99f, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        juce::AudioBuffer<float> input (2, 3000);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < input.getNumSamples(); ++i)
                input.setSample (channel, i, row.alternateSign && i % 2 == 1 ? -row.value : row.value);

        const auto output = render (input, 48000.0, { 100.0f, 100.0f });

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (channel, i), 0.0f) << "channel " << channel << ", sample " << i;
    }
}

// In exact arithmetic a recursive filter's tail never ends, so reaching true zeros depends on tiny
// values being flushed along the way.
TEST (BandSubtraction, TailAfterTheSignalStopsDecaysToExactZeros)
{
    constexpr double sampleRate = 48000.0;
    constexpr int soundLength = 24000;
    constexpr int silenceLength = 96000;
    // One second at 48000 Hz. The silence lasts two, so a tail that is too long still has a
    // further second in which to be seen.
    constexpr int tailLimit = 48000;

    juce::AudioBuffer<float> input (2, soundLength + silenceLength);
    input.clear();
    const auto sound = TestSignals::makeNoise (2, soundLength, testLevel, 99);

    for (int channel = 0; channel < 2; ++channel)
        input.copyFrom (channel, 0, sound, channel, 0, soundLength);

    const Amounts amounts { 100.0f, 100.0f };
    const auto output = render (input, sampleRate, amounts, { 512 });

    const RateCase rate { "48000 Hz", sampleRate, Reach::wholeBand, Reach::wholeBand };
    EXPECT_LT (toDbFs (largestErrorFromReference (input, output, rate, amounts)), referenceErrorBoundDbFs);

    for (int channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE ("channel " + std::to_string (channel));
        // The first silent sample must still ring; without this check, a processor that muted
        // silent input would pass the test below.
        EXPECT_NE (output.getSample (channel, soundLength), 0.0f);

        int lastNonZero = soundLength;

        // Scans the whole silence and does not stop at the first zero, because a ringing tail may
        // touch zero and go on.
        for (int i = soundLength; i < output.getNumSamples(); ++i)
            if (output.getSample (channel, i) != 0.0f)
                lastNonZero = i;

        EXPECT_LT (lastNonZero, soundLength + tailLimit);
    }
}

// Three blocks are rendered and the bad sample is put in the middle one, so there is sound before
// it to preserve and a block after it to show the recovery.
TEST (BandSubtraction, NonFiniteInputSilencesOnlyItsChannelToTheEndOfTheBlock)
{
    constexpr int blockSize = 512;
    constexpr double sampleRate = 48000.0;

    struct Row
    {
        const char* name;
        int channel;
        int position;
        float value;
    };

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();

    const Row rows[] = {
        { "NaN at the start of the left block", 0, 0, nan },
        { "NaN inside the left block", 0, 200, nan },
        { "NaN at the end of the right block", 1, blockSize - 1, nan },
        { "infinity inside the right block", 1, 100, infinity },
        { "negative infinity inside the left block", 0, 300, -infinity },
    };

    const Amounts amounts { 100.0f, 37.5f };
    const auto clean = TestSignals::makeNoise (2, 3 * blockSize, testLevel, 31);
    const auto cleanOutput = render (clean, sampleRate, amounts, { blockSize });

    // The block after the bad one must come out as from chains just reset.
    juce::AudioBuffer<float> lastBlock (2, blockSize);

    for (int channel = 0; channel < 2; ++channel)
        lastBlock.copyFrom (channel, 0, clean, channel, 2 * blockSize, blockSize);

    // A new processor that sees only the third block: what the affected channel must give if its
    // chains were cleared and nothing of the first two blocks remains.
    const auto freshLastBlock = render (lastBlock, sampleRate, amounts, { blockSize });

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto input = clean;
        // For position 200 this is sample 712: samples 0 to 711 must match the clean run, 712 to
        // 1023 must be zero, and 1024 to 1535 must match the fresh render.
        const auto badSample = blockSize + row.position;
        input.setSample (row.channel, badSample, row.value);

        const auto output = render (input, sampleRate, amounts, { blockSize });
        const auto other = 1 - row.channel;

        // The other channel is compared over all three blocks, so clearing both channels' chains
        // because of one bad sample would fail here.
        expectSameSamples (output, other, 0, cleanOutput, other, 0, 3 * blockSize);
        expectSameSamples (output, row.channel, 0, cleanOutput, row.channel, 0, badSample);

        for (int i = badSample; i < 2 * blockSize; ++i)
            ASSERT_EQ (output.getSample (row.channel, i), 0.0f) << "sample " << i;

        expectSameSamples (output, row.channel, 2 * blockSize, freshLastBlock, row.channel, 0, blockSize);
    }
}

TEST (BandSubtraction, MonoRunsOnlyTheLeftChains)
{
    constexpr double sampleRate = 48000.0;
    const auto first = TestSignals::makeNoise (1, 2048, testLevel, 41);
    const auto second = TestSignals::makeNoise (2, 2048, testLevel, 42);

    BrevimoTeskAudioProcessor switched;
    ProcessorDriver::prepare (switched, 1, sampleRate);
    auto firstOutput = first;
    ProcessorDriver::processInBlocks (switched, firstOutput, { 512 });

    // Widening the layout without a new prepareToPlay keeps every chain's state.
    juce::AudioProcessor::BusesLayout stereo;
    stereo.inputBuses.add (juce::AudioChannelSet::stereo());
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());
    // If the layout were refused, the comparisons below would say nothing about the right chains,
    // so the test stops here.
    ASSERT_TRUE (switched.setBusesLayout (stereo));
    auto secondOutput = second;
    ProcessorDriver::processInBlocks (switched, secondOutput, { 512 });

    BrevimoTeskAudioProcessor monoThroughout;
    ProcessorDriver::prepare (monoThroughout, 1, sampleRate);
    // Both signals joined into one mono run. 2048 is four blocks of 512, so the block edges fall
    // where they do in the switched processor.
    juce::AudioBuffer<float> monoInput (1, 4096);
    monoInput.copyFrom (0, 0, first, 0, 0, 2048);
    monoInput.copyFrom (0, 2048, second, 0, 0, 2048);
    ProcessorDriver::processInBlocks (monoThroughout, monoInput, { 512 });

    // `switched` gets no `setAmounts` call in this test, so the match with a render at 0 and 0
    // also relies on those being the amounts it starts with.
    const auto freshStereo = render (second, sampleRate, { 0.0f, 0.0f }, { 512 });

    // The left channel must carry on from the mono part, while the right must sound as if nothing
    // came before. Had mono blocks also run the right chains, their state would show in the second
    // comparison.
    expectSameSamples (secondOutput, 0, 0, monoInput, 0, 2048, 2048);
    expectSameSamples (secondOutput, 1, 0, freshStereo, 1, 0, 2048);
}

// The first sample of the new block must already have the full new gain, so any smoothing of the
// amounts would fail this test.
TEST (BandSubtraction, ParameterChangeIsAStepAtTheNextBlockBoundary)
{
    constexpr int blockSize = 512;
    constexpr double sampleRate = 48000.0;

    struct Row
    {
        const char* name;
        Amounts before;
        Amounts after;
    };

    const Row rows[] = {
        { "both from 0 to 100", { 0.0f, 0.0f }, { 100.0f, 100.0f } },
        { "DeHarsh down, DeBrevy up", { 100.0f, 0.0f }, { 37.5f, 100.0f } },
        { "DeBrevy alone", { 50.0f, 0.0f }, { 50.0f, 100.0f } },
    };

    const auto input = TestSignals::makeNoise (2, 3 * blockSize, testLevel, 51);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto steadyBefore = render (input, sampleRate, row.before, { blockSize });
        // Stands in for the blocks after the change. This works only while the amounts scale what
        // the filters put out and do not enter their state, so that both runs hold the same state
        // at sample 512.
        const auto steadyAfter = render (input, sampleRate, row.after, { blockSize });

        BrevimoTeskAudioProcessor processor;
        ProcessorDriver::prepare (processor, 2, sampleRate);
        ProcessorDriver::setAmounts (processor, row.before.deHarsh, row.before.deBrevy);
        auto output = input;
        ProcessorDriver::processRange (processor, output, 0, blockSize);
        ProcessorDriver::setAmounts (processor, row.after.deHarsh, row.after.deBrevy);
        ProcessorDriver::processRange (processor, output, blockSize, blockSize);
        ProcessorDriver::processRange (processor, output, 2 * blockSize, blockSize);

        for (int channel = 0; channel < 2; ++channel)
        {
            SCOPED_TRACE ("channel " + std::to_string (channel));
            expectSameSamples (output, channel, 0, steadyBefore, channel, 0, blockSize);
            expectSameSamples (output, channel, blockSize, steadyAfter, channel, blockSize, 2 * blockSize);
        }
    }
}

// Two things are checked in each row: the skipped block comes back as it was, and the sound after
// it matches a fresh render. With no channels or no samples the first check has nothing to
// compare, so the second one carries the row.
TEST (BandSubtraction, EarlyReturnsLeaveTheBlockAndTheChainsUntouched)
{
    constexpr double sampleRate = 48000.0;

    struct Row
    {
        const char* name;
        int numChannels;
        int numSamples;
        double rateWhileProcessing;
    };

    const Row rows[] = {
        { "no channels", 0, 512, sampleRate },
        { "no samples", 2, 0, sampleRate },
        { "rate zero", 2, 512, 0.0 },
        { "rate negative", 2, 512, -sampleRate },
        { "rate not a number", 2, 512, std::numeric_limits<double>::quiet_NaN() },
    };

    const auto next = TestSignals::makeNoise (2, 1024, testLevel, 61);
    const auto freshNext = render (next, sampleRate, { 100.0f, 100.0f }, { 512 });

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        BrevimoTeskAudioProcessor processor;
        ProcessorDriver::prepare (processor, 2, sampleRate);
        ProcessorDriver::setAmounts (processor, 100.0f, 100.0f);

        const auto input = TestSignals::makeNoise (row.numChannels, row.numSamples, testLevel, 62);
        auto block = input;
        // Changes the rate the processor reports without a new prepareToPlay, so the chains keep
        // their designs for 48000 Hz.
        processor.setRateAndBufferSizeDetails (row.rateWhileProcessing, 512);
        juce::MidiBuffer midi;
        processor.processBlock (block, midi);
        expectSameBuffers (block, input);

        // The valid rate must be back before the next blocks, or they would be skipped as well.
        processor.setRateAndBufferSizeDetails (sampleRate, 512);
        auto output = next;
        ProcessorDriver::processInBlocks (processor, output, { 512 });
        // Had the skipped block been filtered, its tail would be added to these samples.
        expectSameBuffers (output, freshNext);
    }
}

// A mono buffer meets a processor laid out for stereo. The loop over channels has to follow the
// buffer, since a second channel would lie outside it.
TEST (BandSubtraction, BufferNarrowerThanTheLayoutIsProcessedOnlyInItsOwnChannels)
{
    constexpr double sampleRate = 48000.0;
    const auto input = TestSignals::makeNoise (1, 2048, testLevel, 71);

    BrevimoTeskAudioProcessor stereoLayout;
    ProcessorDriver::prepare (stereoLayout, 2, sampleRate);
    auto output = input;
    ProcessorDriver::processInBlocks (stereoLayout, output, { 512 });

    expectSameBuffers (output, render (input, sampleRate, { 0.0f, 0.0f }, { 512 }));
}

TEST (BandSubtraction, MidiBufferComesBackUnchanged)
{
    BrevimoTeskAudioProcessor processor;
    ProcessorDriver::prepare (processor, 2, 48000.0);

    juce::MidiBuffer midi;
    // The events sit on the first sample, inside the block and on the last sample, 511 of 512, so
    // one dropped at either edge would be noticed.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 7, 90), 130);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 511);
    // A copy, because processBlock takes the buffer by reference and may change it.
    const auto before = midi;

    auto block = TestSignals::makeNoise (2, 512, testLevel, 81);
    processor.processBlock (block, midi);

    // Must stop the test on a mismatch: the loop ends by `before` alone and would run `actual`
    // past its end if events were missing.
    ASSERT_EQ (midi.getNumEvents(), before.getNumEvents());

    for (auto actual = midi.cbegin(), expected = before.cbegin(); expected != before.cend(); ++actual, ++expected)
    {
        const auto a = (*actual).getMessage();
        const auto e = (*expected).getMessage();
        EXPECT_EQ ((*actual).samplePosition, (*expected).samplePosition);
        // Compares the raw bytes along with their length, so a changed channel, note or velocity
        // shows up.
        EXPECT_EQ (juce::MemoryBlock (a.getRawData(), (size_t) a.getRawDataSize()), juce::MemoryBlock (e.getRawData(), (size_t) e.getRawDataSize()));
    }
}

TEST (BandSubtraction, ResetWithoutPreparingKeepsTheTailOfTheSignalBefore)
{
    // A host that turns processing off and on again calls reset() without a new prepareToPlay;
    // the bands must ring on as if nothing had happened.
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int soundLength = 4 * blockSize;

    juce::AudioBuffer<float> input (2, soundLength + 4 * blockSize);
    input.clear();
    const auto sound = TestSignals::makeNoise (2, soundLength, testLevel, 111);

    for (int channel = 0; channel < 2; ++channel)
        input.copyFrom (channel, 0, sound, channel, 0, soundLength);

    const Amounts amounts { 100.0f, 100.0f };
    // The same blocks without the reset, which gives the tail that the interrupted run must
    // reproduce sample for sample.
    const auto uninterrupted = render (input, sampleRate, amounts, { blockSize });

    BrevimoTeskAudioProcessor processor;
    ProcessorDriver::prepare (processor, 2, sampleRate);
    ProcessorDriver::setAmounts (processor, amounts.deHarsh, amounts.deBrevy);
    auto output = input;
    // The reset falls between the last block of sound and the first silent one, at sample 2048,
    // when the chains hold a full tail and the input can no longer hide its loss.
    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        if (start == soundLength)
            processor.reset();

        ProcessorDriver::processRange (processor, output, start, blockSize);
    }

    for (int channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE ("channel " + std::to_string (channel));
        // Guards the comparison below, which two silent tails would also satisfy.
        EXPECT_NE (output.getSample (channel, soundLength), 0.0f) << "the silent block carries the tail";
        expectSameSamples (output, channel, soundLength, uninterrupted, channel, soundLength, output.getNumSamples() - soundLength);
    }
}

TEST (BandSubtraction, TwoInstancesFilterIndependently)
{
    struct Instance
    {
        double sampleRate;
        Amounts amounts;
        juce::int64 seed;
    };

    // Different rates and amounts, so that shared designs or levels would show as well as shared states.
    const Instance instances[] = { { 44100.0, { 100.0f, 37.5f }, 121 }, { 96000.0, { 50.0f, 100.0f }, 122 } };
    constexpr int blockSize = 256;
    constexpr int numBlocks = 16;

    // Both exist at once and take turns below, so anything they shared would be overwritten by the
    // other between two blocks.
    BrevimoTeskAudioProcessor processors[2];
    juce::AudioBuffer<float> inputs[2], outputs[2];

    for (int i = 0; i < 2; ++i)
    {
        ProcessorDriver::prepare (processors[i], 2, instances[i].sampleRate);
        ProcessorDriver::setAmounts (processors[i], instances[i].amounts.deHarsh, instances[i].amounts.deBrevy);
        inputs[i] = TestSignals::makeNoise (2, blockSize * numBlocks, testLevel, instances[i].seed);
        outputs[i] = inputs[i];
    }

    // Block by block in turn, as a host runs two tracks.
    for (int block = 0; block < numBlocks; ++block)
        for (int i = 0; i < 2; ++i)
            ProcessorDriver::processRange (processors[i], outputs[i], block * blockSize, blockSize);

    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE ("instance " + std::to_string (i));
        // The expected result comes from a processor that runs this input alone, with the same
        // 256-sample blocks.
        expectSameBuffers (outputs[i], render (inputs[i], instances[i].sampleRate, instances[i].amounts, { blockSize }));
    }
}
