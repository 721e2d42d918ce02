// processBlock at 48000 Hz in stereo, against a plain loop that runs only the six active sections
// per channel and the same subtraction. Prints nanoseconds per sample frame, the real-time factor
// and, per block size, the ratio of the two.

#include "engine/BandDesign.h"
#include "engine/BrevimoTeskAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <map>

namespace
{
// Passed both to the processor and to the filter designs of the plain loop, so the two sides run
// the same coefficients. It must stay above 16000 Hz, or the DeHarsh low-pass design comes back
// empty and sectionFrom has no entry to read.
constexpr double sampleRate = 48000.0;
constexpr int numChannels = 2;
constexpr int signalSeconds = 1;
constexpr float signalLevel = 0.5f;
constexpr float benchmarkAmount = 50.0f;
const std::vector<int64_t> blockSizes { 32, 128, 512, 4096 };

// Each name serves twice: as the registered benchmark name and as the key under which
// printComparison looks up the results.
const auto processBlockName = "processBlock";
const auto plainLoopName = "plainLoop";

// The fixed seed gives both benchmarks identical samples at a given block size. nextFloat lies in
// [0, 1), so the samples lie between -0.5 and 0.5.
juce::AudioBuffer<float> makeNoise (int numSamples)
{
    juce::Random random (1);
    juce::AudioBuffer<float> noise (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            noise.setSample (channel, i, signalLevel * (2.0f * random.nextFloat() - 1.0f));

    return noise;
}

/** A whole number of blocks of noise, processed in place over and over as the benchmark cycles. */
juce::AudioBuffer<float> makeSignal (int blockSize)
{
    // The integer division drops any remainder: 512 gives 93 blocks, or 47616 samples, rather than
    // 48000. A block longer than the whole second still gets one block.
    const auto numBlocks = std::max (1, signalSeconds * (int) sampleRate / blockSize);
    return makeNoise (numBlocks * blockSize);
}

// Repeats the level formula of the engine's ChainSettings.cpp, so the two must change together. An
// amount of 50 gives -53 + 25 = -28 dB, a factor of about 0.04.
float gainForAmount (float amount)
{
    constexpr float decibelsPerUnit = 0.5f;
    constexpr float levelAtZero = -53.0f;
    return juce::Decibels::decibelsToGain (levelAtZero + amount * decibelsPerUnit);
}

// An item is one sample frame, whatever the channel count, so the items per second in the report
// are frames per second.
void reportFrames (benchmark::State& state, int blockSize)
{
    state.SetItemsProcessed (state.iterations() * blockSize);
}

void processBlockBenchmark (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);

    BrevimoTeskAudioProcessor processor;
    // This has to come before prepareToPlay, which ignores its arguments and reads
    // getSampleRate(). With the rate still at 0, processBlock would return at once and the loop
    // would time nothing.
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    // setValueNotifyingHost expects a normalised value, so the amount goes through the parameter's
    // own text conversion: 50 on the 0 to 100 range becomes 0.5.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getValueForText (juce::String (benchmarkAmount)));

    auto signal = makeSignal (blockSize);
    juce::MidiBuffer midi;
    int position = 0;

    for (auto _ : state)
    {
        // This buffer only refers to a stretch of signal's memory, so the processor's output lands
        // in signal itself without a copy.
        juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), numChannels, position, blockSize);
        processor.processBlock (block, midi);
        // Makes the compiler treat the written samples as observed, so it cannot drop the work
        // being timed.
        benchmark::ClobberMemory();
        // The signal holds whole blocks, so the position returns to exactly 0: at 512 the last
        // block starts at 47104, and 47104 + 512 wraps at 47616.
        position = (position + blockSize) % signal.getNumSamples();
    }

    reportFrames (state, blockSize);
}

/** One transposed direct form II section of order 1 or 2, as the framework's filter runs it. */
struct Section
{
    // The defaults pass the input through unchanged. The coefficients are already divided by a0,
    // which is why there is no field for it.
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    // The filter's memory, which has to survive from one block to the next.
    float s1 = 0.0f, s2 = 0.0f;

    float processFirstOrder (float x) noexcept
    {
        const auto y = x * b0 + s1;
        s1 = (x * b1) - (y * a1);
        return y;
    }

    float processSecondOrder (float x) noexcept
    {
        const auto y = (x * b0) + s1;
        // s1 needs s2 from the previous sample, so it must be updated before s2 is overwritten.
        s1 = (x * b1) - (y * a1) + s2;
        s2 = (x * b2) - (y * a2);
        return y;
    }
};

// The framework stores a section without a0: three values (b0, b1, a1) for first order, five (b0,
// b1, b2, a1, a2) for second, so the count tells the order. The index must be below the design's
// size.
Section sectionFrom (const SectionList& design, int index)
{
    const auto& values = design.getObjectPointer (index)->coefficients;
    Section section;

    if (values.size() == 3)
    {
        section.b0 = values[0];
        section.b1 = values[1];
        section.a1 = values[2];
    }
    else
    {
        section.b0 = values[0];
        section.b1 = values[1];
        section.b2 = values[2];
        section.a1 = values[3];
        section.a2 = values[4];
    }

    return section;
}

/** The six sections one channel needs: two and two for DeHarsh, one and one for DeBrevy. */
struct ChannelSections
{
    ChannelSections()
    {
        const auto deHarshHighPass = designHighPassCut (BandCuts::deHarshHighPass, sampleRate);
        const auto deHarshLowPass = designLowPassCut (BandCuts::deHarshLowPass, sampleRate);
        const auto deBrevyHighPass = designHighPassCut (BandCuts::deBrevyHighPass, sampleRate);
        const auto deBrevyLowPass = designLowPassCut (BandCuts::deBrevyLowPass, sampleRate);

        // The picks follow from the orders in BandCuts. Order 4 gives two second-order sections,
        // order 3 a first-order section followed by a second-order one, and orders 1 and 2 a
        // single section each. Changing an order there means changing the fields and process here.
        deHarshHighPassA = sectionFrom (deHarshHighPass, 0);
        deHarshHighPassB = sectionFrom (deHarshHighPass, 1);
        deHarshLowPassFirstOrder = sectionFrom (deHarshLowPass, 0);
        deHarshLowPassSecondOrder = sectionFrom (deHarshLowPass, 1);
        deBrevyHighPassFirstOrder = sectionFrom (deBrevyHighPass, 0);
        deBrevyLowPassSecondOrder = sectionFrom (deBrevyLowPass, 0);
    }

    void process (float* samples, int numSamples, float deHarshGain, float deBrevyGain) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            // Both bands filter this same unprocessed sample, so it is read once before samples[i]
            // is overwritten. Unlike processBlock, the loop needs no scratch copies and does not
            // test the result for being finite, and the ratio includes that difference.
            const auto x = samples[i];
            auto deHarsh = deHarshHighPassA.processSecondOrder (x);
            deHarsh = deHarshHighPassB.processSecondOrder (deHarsh);
            deHarsh = deHarshLowPassFirstOrder.processFirstOrder (deHarsh);
            deHarsh = deHarshLowPassSecondOrder.processSecondOrder (deHarsh);

            auto deBrevy = deBrevyHighPassFirstOrder.processFirstOrder (x);
            deBrevy = deBrevyLowPassSecondOrder.processSecondOrder (deBrevy);

            const float withoutDeHarsh = x - deHarsh * deHarshGain;
            samples[i] = withoutDeHarsh - deBrevy * deBrevyGain;
        }
    }

    Section deHarshHighPassA, deHarshHighPassB, deHarshLowPassFirstOrder, deHarshLowPassSecondOrder;
    Section deBrevyHighPassFirstOrder, deBrevyLowPassSecondOrder;
};

void plainLoopBenchmark (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    // Set once for the whole run, while processBlock sets its own on each call.
    const juce::ScopedNoDenormals noDenormals;

    // One set per channel, because the sections carry state that must not mix between left and
    // right.
    std::array<ChannelSections, numChannels> channels;
    const auto gain = gainForAmount (benchmarkAmount);
    auto signal = makeSignal (blockSize);
    int position = 0;

    for (auto _ : state)
    {
        for (int channel = 0; channel < numChannels; ++channel)
            channels[(size_t) channel].process (signal.getWritePointer (channel, position), blockSize, gain, gain);

        benchmark::ClobberMemory();
        position = (position + blockSize) % signal.getNumSamples();
    }

    reportFrames (state, blockSize);
}

/** The console report, remembering each run's processor time per frame to compare the two afterwards. */
class ComparingReporter : public benchmark::ConsoleReporter
{
public:
    // Called by the library as results arrive. The base class still prints its usual lines, and
    // the times are kept for printComparison.
    void ReportRuns (const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns (reports);

        for (const auto& run : reports)
        {
            // With repetitions, the median stands for the run.
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median"))
                continue;

            // The arguments arrive as text, here just the block size, such as "512".
            const auto blockSize = std::stoll (run.run_name.args);
            // The adjusted time is per iteration in the run's own unit. 5.12 microseconds gives
            // 5.12 * 1e9 / 1e6 = 5120 ns per block, and at 512 frames that is 10 ns per frame.
            const auto nanosecondsPerBlock = run.GetAdjustedCPUTime() * 1.0e9 / benchmark::GetTimeUnitMultiplier (run.time_unit);
            // A later result for the same name and size replaces the earlier one, so with
            // repetitions the median, reported after the single runs, is what remains.
            nanosecondsPerFrame[run.run_name.function_name][blockSize] = nanosecondsPerBlock / (double) blockSize;
        }
    }

    void printComparison (std::ostream& out) const
    {
        // A command-line filter may have run only one of the two benchmarks, which leaves nothing
        // to compare.
        if (nanosecondsPerFrame.count (processBlockName) == 0 || nanosecondsPerFrame.count (plainLoopName) == 0)
            return;

        const auto& processed = nanosecondsPerFrame.at (processBlockName);
        const auto& plain = nanosecondsPerFrame.at (plainLoopName);
        out << "\n" << juce::String ("block").paddedLeft (' ', 6) << juce::String ("processBlock ns/frame").paddedLeft (' ', 24)
            << juce::String ("real-time x").paddedLeft (' ', 14) << juce::String ("plain loop ns/frame").paddedLeft (' ', 22)
            << juce::String ("real-time x").paddedLeft (' ', 14) << juce::String ("ratio").paddedLeft (' ', 8) << "\n";

        // The map keeps the block sizes in ascending order. A size gets a row only if both
        // benchmarks measured it.
        for (const auto& [blockSize, processedNs] : processed)
        {
            if (plain.count (blockSize) == 0)
                continue;

            const auto plainNs = plain.at (blockSize);
            out << juce::String (blockSize).paddedLeft (' ', 6) << juce::String (processedNs, 2).paddedLeft (' ', 24)
                << juce::String (realTimeFactor (processedNs), 1).paddedLeft (' ', 14) << juce::String (plainNs, 2).paddedLeft (' ', 22)
                << juce::String (realTimeFactor (plainNs), 1).paddedLeft (' ', 14) << juce::String (processedNs / plainNs, 2).paddedLeft (' ', 8) << "\n";
        }
    }

private:
    static double realTimeFactor (double nanosecondsPerFrameValue)
    {
        // A frame lasts 1e9 / 48000, about 20833 ns, so 10 ns per frame is roughly 2083 times
        // faster than real time.
        return 1.0e9 / (nanosecondsPerFrameValue * sampleRate);
    }

    std::map<std::string, std::map<long long, double>> nanosecondsPerFrame;
};
} // namespace

// Registration runs during static initialisation and reads blockSizes, which is ready because it
// is defined earlier in the same source file.
BENCHMARK (processBlockBenchmark)->Name (processBlockName)->ArgsProduct ({ blockSizes });
BENCHMARK (plainLoopBenchmark)->Name (plainLoopName)->ArgsProduct ({ blockSizes });

int main (int argc, char** argv)
{
    // The parameter state runs a timer, so the framework's message machinery must exist.
    juce::ScopedJuceInitialiser_GUI framework;

    benchmark::Initialize (&argc, argv);

    // Initialize has removed the options it knows from argv, so whatever is left is an error.
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printComparison (std::cout);
    benchmark::Shutdown();
    return 0;
}
