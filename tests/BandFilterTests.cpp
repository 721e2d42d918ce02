/*
 * Checks that preparing a processor lays the high-pass and low-pass cuts of two bands onto fixed
 * filter stages, and that the helpers which load those stages copy values instead of sharing
 * objects. A hand-written table says which stage holds which section; expected values are computed
 * from it in double precision at the rate under test and compared with what the probe reads from
 * both channels. Snapshots before and after a second prepare show what a redesign may change. The
 * probe reads no filter states, so those are judged by sound: the same input must give the same
 * output as from zeroed filters.
 */
#include "engine/BandDesign.h"
#include "tests/BandChainProbe.h"
#include "tests/ButterworthReference.h"
#include "tests/ProcessorDriver.h"
#include "tests/SampleAssertions.h"
#include "tests/TestSignals.h"

#include <gtest/gtest.h>
#include <set>

namespace
{
using Band = BandChainProbe::Band;
using Cut = ButterworthReference::Cut;
using Coefficients = juce::dsp::IIR::Coefficients<float>;

// Float designs hold every value to within a few steps of float rounding of the exact design.
constexpr double coefficientTolerance = 1.0e-6;

// Decides how many values a stage must hold. Pass-through and first-order stages both hold three
// (b0, b1, a1), a second-order stage five (b0, b1, b2, a1, a2), since a0 is divided out and not
// stored.
enum class Kind
{
    passThrough,
    firstOrder,
    secondOrder
};

struct StageRow
{
    const char* name;
    Band band;
    int cut;
    int stage;
    Kind kind;
    Cut cutType;
    double cornerHz;
    double q;
    bool bypassed;
};

// The Butterworth quality factors of orders 4, 3 and 2.
constexpr double q4a = 0.54119610;
// A pole pair at angle t from the negative real axis has the quality factor 1 / (2 cos t). Order 4
// has pairs at 22.5 and 67.5 degrees, which gives 1 / (2 * 0.9239) = 0.5412 and 1 / (2 * 0.3827) =
// 1.3066.
constexpr double q4b = 1.30656296;
// Order 3 has one pair at 60 degrees, so 1 / (2 * 0.5) = 1. Its third pole is real and becomes a
// first-order section, which has no quality factor.
constexpr double q3 = 1.0;
constexpr double q2 = 0.70710678;

// The order of a cut decides its layout: an odd order puts its first-order section at stage 0 and
// any second-order ones after it, and the stages left over pass through, bypassed. The order 3
// low-pass at 8000 Hz and the order 4 high-pass at 1000 Hz both fill two stages, the order 1
// high-pass at 145 Hz only one.
const StageRow designTable[] = {
    { "DeHarsh high-pass stage 0", Band::deHarsh, 0, 0, Kind::secondOrder, Cut::highPass, 1000.0, q4a, false },
    { "DeHarsh high-pass stage 1", Band::deHarsh, 0, 1, Kind::secondOrder, Cut::highPass, 1000.0, q4b, false },
    { "DeHarsh high-pass stage 2", Band::deHarsh, 0, 2, Kind::passThrough, Cut::highPass, 0.0, 0.0, true },
    { "DeHarsh high-pass stage 3", Band::deHarsh, 0, 3, Kind::passThrough, Cut::highPass, 0.0, 0.0, true },
    { "DeHarsh low-pass stage 0", Band::deHarsh, 1, 0, Kind::firstOrder, Cut::lowPass, 8000.0, 0.0, false },
    { "DeHarsh low-pass stage 1", Band::deHarsh, 1, 1, Kind::secondOrder, Cut::lowPass, 8000.0, q3, false },
    { "DeHarsh low-pass stage 2", Band::deHarsh, 1, 2, Kind::passThrough, Cut::lowPass, 0.0, 0.0, true },
    { "DeHarsh low-pass stage 3", Band::deHarsh, 1, 3, Kind::passThrough, Cut::lowPass, 0.0, 0.0, true },
    { "DeBrevy high-pass stage 0", Band::deBrevy, 0, 0, Kind::firstOrder, Cut::highPass, 145.0, 0.0, false },
    { "DeBrevy high-pass stage 1", Band::deBrevy, 0, 1, Kind::passThrough, Cut::highPass, 0.0, 0.0, true },
    { "DeBrevy high-pass stage 2", Band::deBrevy, 0, 2, Kind::passThrough, Cut::highPass, 0.0, 0.0, true },
    { "DeBrevy high-pass stage 3", Band::deBrevy, 0, 3, Kind::passThrough, Cut::highPass, 0.0, 0.0, true },
    { "DeBrevy low-pass stage 0", Band::deBrevy, 1, 0, Kind::secondOrder, Cut::lowPass, 600.0, q2, false },
    { "DeBrevy low-pass stage 1", Band::deBrevy, 1, 1, Kind::passThrough, Cut::lowPass, 0.0, 0.0, true },
    { "DeBrevy low-pass stage 2", Band::deBrevy, 1, 2, Kind::passThrough, Cut::lowPass, 0.0, 0.0, true },
    { "DeBrevy low-pass stage 3", Band::deBrevy, 1, 3, Kind::passThrough, Cut::lowPass, 0.0, 0.0, true },
};

std::vector<double> expectedValues (const StageRow& row, double sampleRate)
{
    if (row.kind == Kind::passThrough)
        return { 1.0, 0.0, 0.0 };

    if (row.kind == Kind::firstOrder)
    {
        const auto s = ButterworthReference::firstOrderSection (row.cutType, row.cornerHz, sampleRate);
        return { s.b0, s.b1, s.a1 };
    }

    const auto s = ButterworthReference::secondOrderSection (row.cutType, row.cornerHz, row.q, sampleRate);
    return { s.b0, s.b1, s.b2, s.a1, s.a2 };
}

// The size check leaves this helper on failure, so the loop can't read past a shorter list, such
// as a first-order stage where five values are expected. The caller still goes on to its next
// stage.
void expectValuesNear (const std::vector<float>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], coefficientTolerance) << "value " << i;
}

/** Checks all sixteen stages of both channels against the table for a design at this rate. */
void expectDesignedFor (const BrevimoTeskAudioProcessor& processor, double sampleRate)
{
    for (const auto& row : designTable)
    {
        SCOPED_TRACE (row.name);
        const auto left = BandChainProbe::stage (BandChainProbe::chain (processor, row.band, 0), row.cut, row.stage);
        const auto right = BandChainProbe::stage (BandChainProbe::chain (processor, row.band, 1), row.cut, row.stage);

        EXPECT_EQ (left.bypassed, row.bypassed);
        EXPECT_EQ (right.bypassed, row.bypassed);
        // Left and right must match exactly, not just within the tolerance, so holding the left
        // values to the reference is enough for both.
        EXPECT_EQ (left.values, right.values);
        expectValuesNear (left.values, expectedValues (row, sampleRate));
    }
}

// The values are copies, so a snapshot keeps the old ones after a redesign overwrites the objects.
// The object addresses are not owned and serve only for comparison while the processor lives.
struct Snapshot
{
    std::vector<BandChainProbe::Stage> stages;
};

// Index i is band * 16 + channel * 8 + cut * 4 + stage. Index 21 is 16 + 0 + 4 + 1, the DeBrevy
// left low-pass stage 1; failure messages print this index.
Snapshot snapshotOf (const BrevimoTeskAudioProcessor& processor)
{
    Snapshot snapshot;

    for (const auto band : { Band::deHarsh, Band::deBrevy })
        for (int channel = 0; channel < 2; ++channel)
            for (int cut = 0; cut < 2; ++cut)
                for (int stage = 0; stage < 4; ++stage)
                    snapshot.stages.push_back (BandChainProbe::stage (BandChainProbe::chain (processor, band, channel), cut, stage));

    return snapshot;
}

// A section of order n stores 2n + 1 values, so 3 values give (3 - 1) / 2 = 1 and 5 give 2. The
// stage must have coefficients, because the unsigned subtraction wraps around for an empty list.
size_t orderOf (const BandChainProbe::Stage& stage)
{
    return (stage.values.size() - 1) / 2;
}

/** A fresh processor prepared at the rate, run over the signal: what zeroed states give. */
juce::AudioBuffer<float> freshOutput (const juce::AudioBuffer<float>& input, double sampleRate)
{
    // No amounts are set, so the result is comparable only with a processor whose amounts were
    // also left at their defaults.
    BrevimoTeskAudioProcessor processor;
    ProcessorDriver::prepare (processor, input.getNumChannels(), sampleRate);
    auto output = input;
    ProcessorDriver::processInBlocks (processor, output, { 512 });
    return output;
}

// Gives 0.5, 1.5, 2.5 and 3.5, which differ from each other and from the b0 values 2 to 5 of the
// new sections, so a stage's first value shows where it came from.
float previousValue (int stage)
{
    return 0.5f + (float) stage;
}

// With a0 at 1 the division changes nothing, and the stored values are b0, 0.25, 0.125, -0.5 and
// 0.0625. They are only markers; no test here runs sound through such a section.
Coefficients::Ptr makeSection (float b0)
{
    return new Coefficients (b0, 0.25f, 0.125f, 1.0f, -0.5f, 0.0625f);
}
} // namespace

TEST (BandFilters, PrepareAt48kLaysTheDesignsOntoTheTableStagesInBothChannels)
{
    BrevimoTeskAudioProcessor processor;
    ProcessorDriver::prepare (processor, 2, 48000.0);

    expectDesignedFor (processor, 48000.0);
}

// Redesigns write into the existing objects, so two stages sharing one would overwrite each
// other's design. The set drops repeated addresses: a single shared object would leave 31 instead
// of 2 bands * 2 channels * 2 cuts * 4 stages = 32.
TEST (BandFilters, NoTwoStagesShareACoefficientObject)
{
    BrevimoTeskAudioProcessor processor;
    ProcessorDriver::prepare (processor, 2, 48000.0);

    std::set<const Coefficients*> objects;

    for (const auto& stage : snapshotOf (processor).stages)
    {
        ASSERT_NE (stage.object, nullptr);
        objects.insert (stage.object);
    }

    EXPECT_EQ (objects.size(), 32u);
}

TEST (BandFilters, RedesignAtAnotherRateChangesOnlyTheValuesInPlace)
{
    BrevimoTeskAudioProcessor processor;
    ProcessorDriver::prepare (processor, 2, 44100.0);
    const auto before = snapshotOf (processor);

    ProcessorDriver::prepare (processor, 2, 96000.0);
    const auto after = snapshotOf (processor);

    expectDesignedFor (processor, 96000.0);
    ASSERT_EQ (before.stages.size(), after.stages.size());

    for (size_t i = 0; i < before.stages.size(); ++i)
    {
        SCOPED_TRACE ("stage " + std::to_string (i));
        EXPECT_EQ (after.stages[i].object, before.stages[i].object);
        EXPECT_EQ (orderOf (after.stages[i]), orderOf (before.stages[i]));
        EXPECT_EQ (after.stages[i].bypassed, before.stages[i].bypassed);

        // Bypassed stages are left out because their 1, 0, 0 is the same at both rates. In the
        // others the values depend on the ratio of corner to rate and so must move.
        if (! before.stages[i].bypassed)
        {
            EXPECT_NE (after.stages[i].values, before.stages[i].values);
        }
    }
}

// prepareToPlay gets 96000 Hz while the processor's own rate stays at 44100 Hz. The design must
// follow the latter, so a caller has to set the rate before preparing.
TEST (BandFilters, PrepareDesignsForTheCurrentRateNotForItsArgument)
{
    BrevimoTeskAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (44100.0, 512);
    processor.prepareToPlay (96000.0, 512);

    expectDesignedFor (processor, 44100.0);
}

TEST (BandFilters, PrepareTwiceAtTheSameRateStartsBothTimesFromZeroStates)
{
    BrevimoTeskAudioProcessor processor;
    ProcessorDriver::prepare (processor, 2, 48000.0);
    ProcessorDriver::setAmounts (processor, 100.0f, 100.0f);
    const auto input = TestSignals::makeNoise (2, 4096, 0.5f, 5);

    auto first = input;
    ProcessorDriver::processInBlocks (processor, first, { 512 });
    const auto designed = snapshotOf (processor);

    // This noise leaves the filters with states unlike those at the start of the first run. If the
    // second prepare did not zero them, they would ring into the second run and make it differ
    // from the first.
    auto unrelated = TestSignals::makeNoise (2, 3000, 0.5f, 6);
    ProcessorDriver::processInBlocks (processor, unrelated, { 512 });
    ProcessorDriver::prepare (processor, 2, 48000.0);

    auto second = input;
    ProcessorDriver::processInBlocks (processor, second, { 512 });

    expectSameSamples (second, first);

    const auto redesigned = snapshotOf (processor);

    for (size_t i = 0; i < designed.stages.size(); ++i)
        EXPECT_EQ (redesigned.stages[i].values, designed.stages[i].values) << "stage " << i;
}

TEST (BandFilters, PrepareAtARateThatIsNotPositiveDesignsNothingButZeroesTheStates)
{
    struct Row
    {
        const char* name;
        double rate;
        bool designedBefore;
    };

    // NaN fails every ordered comparison, while infinity passes a plain test for greater than
    // zero, so neither is covered by the zero and negative rows.
    const Row rows[] = {
        { "zero, never designed", 0.0, false },
        { "zero, after a design", 0.0, true },
        { "negative, after a design", -48000.0, true },
        { "not a number, after a design", std::numeric_limits<double>::quiet_NaN(), true },
        { "infinite, after a design", std::numeric_limits<double>::infinity(), true },
    };

    const auto input = TestSignals::makeNoise (2, 2048, 0.5f, 11);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        BrevimoTeskAudioProcessor processor;

        if (row.designedBefore)
        {
            ProcessorDriver::prepare (processor, 2, 48000.0);
            auto advance = TestSignals::makeNoise (2, 1500, 0.5f, 12);
            ProcessorDriver::processInBlocks (processor, advance, { 512 });
        }

        const auto before = snapshotOf (processor);
        processor.setRateAndBufferSizeDetails (row.rate, 512);
        processor.prepareToPlay (row.rate, 512);
        const auto after = snapshotOf (processor);

        for (size_t i = 0; i < before.stages.size(); ++i)
        {
            EXPECT_EQ (after.stages[i].values, before.stages[i].values) << "stage " << i;
            EXPECT_EQ (after.stages[i].bypassed, before.stages[i].bypassed) << "stage " << i;
        }

        // A chain that never had a design keeps the JUCE default of 1, 0, 0 and, unlike the unused
        // stages of a designed chain, is not bypassed. It has no design to return to, so the sound
        // check below is skipped.
        if (! row.designedBefore)
        {
            for (const auto& stage : after.stages)
            {
                EXPECT_EQ (stage.values, (std::vector<float> { 1.0f, 0.0f, 0.0f }));
                EXPECT_FALSE (stage.bypassed);
            }

            continue;
        }

        // Back at the designed rate without a further prepare: only zeroed states give a fresh start.
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        auto output = input;
        ProcessorDriver::processInBlocks (processor, output, { 512 });
        expectSameSamples (output, freshOutput (input, 48000.0));
    }
}

TEST (BandFilters, CornersAtOrAboveHalfTheRateCutNothingOrLeaveNoBand)
{
    struct Row
    {
        double rate;
        bool deHarshHighPassSilent;
        bool deHarshLowPassCutsNothing;
        bool deBrevyHighPassSilent;
        bool deBrevyLowPassCutsNothing;
    };

    // A corner is out of reach once it is at or above half the rate. At 2000 Hz that half is 1000:
    // the DeHarsh high-pass at 1000 leaves nothing, its low-pass at 8000 has nothing to cut, and
    // the DeBrevy corners 145 and 600 still fit. At 1200 Hz the half is 600, which takes out the
    // DeBrevy low-pass, and at 290 Hz it is 145, which silences its high-pass.
    const Row rows[] = {
        { 16000.0, false, true, false, false },
        { 11025.0, false, true, false, false },
        { 8000.0, false, true, false, false },
        { 2000.0, true, true, false, false },
        { 1200.0, true, true, false, true },
        { 290.0, true, true, true, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.rate) + " Hz");
        BrevimoTeskAudioProcessor processor;
        ProcessorDriver::prepare (processor, 2, 48000.0);
        const auto designed = snapshotOf (processor);

        ProcessorDriver::prepare (processor, 2, row.rate);
        const auto lowRate = snapshotOf (processor);

        for (size_t i = 0; i < designed.stages.size(); ++i)
            EXPECT_EQ (orderOf (lowRate.stages[i]), orderOf (designed.stages[i])) << "stage " << i;

        const struct
        {
            Band band;
            int cut;
            bool highPassSilent;
            bool lowPassCutsNothing;
        } cuts[] = {
            { Band::deHarsh, 0, row.deHarshHighPassSilent, false },
            { Band::deHarsh, 1, false, row.deHarshLowPassCutsNothing },
            { Band::deBrevy, 0, row.deBrevyHighPassSilent, false },
            { Band::deBrevy, 1, false, row.deBrevyLowPassCutsNothing },
        };

        for (const auto& cut : cuts)
        {
            for (int channel = 0; channel < 2; ++channel)
            {
                const auto& chain = BandChainProbe::chain (processor, cut.band, channel);

                if (cut.lowPassCutsNothing)
                {
                    for (int stage = 0; stage < 4; ++stage)
                        EXPECT_TRUE (BandChainProbe::stage (chain, cut.cut, stage).bypassed) << "stage " << stage;
                }
                else if (cut.highPassSilent)
                {
                    // The silence comes from stage 0, whose zeros number five for DeHarsh and
                    // three for DeBrevy. This stage must not be bypassed, or the sound would pass
                    // through it; the stages after it have nothing left to do.
                    const auto first = BandChainProbe::stage (chain, cut.cut, 0);
                    EXPECT_FALSE (first.bypassed);
                    EXPECT_EQ (first.values, std::vector<float> (first.values.size(), 0.0f));

                    for (int stage = 1; stage < 4; ++stage)
                        EXPECT_TRUE (BandChainProbe::stage (chain, cut.cut, stage).bypassed) << "stage " << stage;
                }
                else
                {
                    EXPECT_FALSE (BandChainProbe::stage (chain, cut.cut, 0).bypassed);
                }
            }
        }

        // Going back up must also undo the zeros and bypasses that the low rate left behind.
        ProcessorDriver::prepare (processor, 2, 48000.0);
        expectDesignedFor (processor, 48000.0);
    }
}

TEST (ApplyStageCoefficients, LoadsOnlyTheSectionsThatExistUpToTheHighestIndex)
{
    struct Row
    {
        const char* name;
        std::vector<bool> sectionPresent;
        int highestStageIndex;
        std::array<bool, 4> loaded;
    };

    // A stage is loaded if its index is at most the highest index, lies within the list and has a
    // section that is not null. The other stages are bypassed and keep their old values. A highest
    // index outside 0 to 3 loads nothing: 4 is not clamped to 3, even with four sections present.
    const Row rows[] = {
        { "two sections, index 3", { true, true }, 3, { true, true, false, false } },
        { "one section, index 1", { true }, 1, { true, false, false, false } },
        { "three sections, index 2", { true, true, true }, 2, { true, true, true, false } },
        { "four sections, index 3", { true, true, true, true }, 3, { true, true, true, true } },
        { "two sections, index 0", { true, true }, 0, { true, false, false, false } },
        { "null section in the middle", { true, false, true }, 2, { true, false, true, false } },
        { "empty list", {}, 3, { false, false, false, false } },
        { "index 4", { true, true, true, true }, 4, { false, false, false, false } },
        { "index -1", { true, true }, -1, { false, false, false, false } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        CutChain chain;

        // Every stage first holds values of its own, to see which ones a load replaces.
        *chain.get<0>().coefficients = Coefficients (previousValue (0), 0.0f, 1.0f, 0.0f);
        *chain.get<1>().coefficients = Coefficients (previousValue (1), 0.0f, 1.0f, 0.0f);
        *chain.get<2>().coefficients = Coefficients (previousValue (2), 0.0f, 1.0f, 0.0f);
        *chain.get<3>().coefficients = Coefficients (previousValue (3), 0.0f, 1.0f, 0.0f);

        const auto objectsBefore = std::array<const Coefficients*, 4> { BandChainProbe::stage (chain, 0).object, BandChainProbe::stage (chain, 1).object,
                                                                       BandChainProbe::stage (chain, 2).object, BandChainProbe::stage (chain, 3).object };

        SectionList sections;

        for (size_t k = 0; k < row.sectionPresent.size(); ++k)
            sections.add (row.sectionPresent[k] ? makeSection (2.0f + (float) k) : nullptr);

        applyStageCoefficients (chain, sections, row.highestStageIndex);

        for (int stage = 0; stage < 4; ++stage)
        {
            SCOPED_TRACE ("stage " + std::to_string (stage));
            const auto actual = BandChainProbe::stage (chain, stage);

            EXPECT_EQ (actual.object, objectsBefore[(size_t) stage]);
            EXPECT_EQ (actual.bypassed, ! row.loaded[(size_t) stage]);

            if (row.loaded[(size_t) stage])
            {
                const auto* section = sections.getObjectPointer (stage);
                EXPECT_NE (actual.object, section);
                EXPECT_EQ (actual.values, std::vector<float> (section->coefficients.begin(), section->coefficients.end()));
            }
            else
            {
                EXPECT_EQ (actual.values, (std::vector<float> { previousValue (stage), 0.0f, 0.0f }));
            }
        }
    }
}

TEST (CopyStageCoefficients, CopiesValuesIntoTheStagesOwnObjectAndSharesNothing)
{
    Coefficients::Ptr stageCoefficients = new Coefficients (1.0f, 0.0f, 1.0f, 0.0f);
    auto* const stageObject = stageCoefficients.get();
    const auto section = makeSection (3.0f);

    copyStageCoefficients (stageCoefficients, section);

    EXPECT_EQ (stageCoefficients.get(), stageObject);
    EXPECT_EQ (stageCoefficients->coefficients, section->coefficients);
    // A count of 1 means that only the local pointer holds the section: the stage took its values
    // and kept no reference. Setting b0 to 9 afterwards must therefore leave the stage's 3 as it
    // is.
    EXPECT_EQ (section->getReferenceCount(), 1);

    section->coefficients.set (0, 9.0f);
    EXPECT_EQ (stageCoefficients->coefficients[0], 3.0f);
}

TEST (CopyStageCoefficients, LeavesTheStageAloneForANullOrItsOwnSection)
{
    struct Row
    {
        const char* name;
        bool stageHasObject;
        bool sectionIsStageObject;
        bool sectionIsNull;
    };

    const Row rows[] = {
        { "null section", true, false, true },
        { "the stage's own object", true, true, false },
        { "stage without an object", false, false, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        Coefficients::Ptr stageCoefficients = row.stageHasObject ? new Coefficients (0.75f, 0.0f, 1.0f, 0.0f) : nullptr;
        const auto* const stageObject = stageCoefficients.get();
        const auto valuesBefore = stageObject != nullptr ? stageObject->coefficients : juce::Array<float>();

        // The row picks no section, the very object the stage already holds, or a new section for
        // a stage that has no object. In the last case the stage's pointer must stay null, so the
        // copy neither creates an object nor adopts the section.
        const Coefficients::Ptr section = row.sectionIsNull ? nullptr : (row.sectionIsStageObject ? stageCoefficients : makeSection (4.0f));
        copyStageCoefficients (stageCoefficients, section);

        EXPECT_EQ (stageCoefficients.get(), stageObject);

        if (stageObject != nullptr)
        {
            EXPECT_EQ (stageCoefficients->coefficients, valuesBefore);
        }
    }
}

TEST (BandFilters, CutChainLeftWithoutSectionsPassesItsInputSampleForSample)
{
    CutChain chain;
    applyStageCoefficients (chain, designHighPassCut (BandCuts::deHarshHighPass, 48000.0), BandCuts::deHarshHighPass.highestStageIndex());

    auto block = TestSignals::makeNoise (1, 1024, 0.5f, 21);
    juce::dsp::AudioBlock<float> warmUp (block);
    chain.process (juce::dsp::ProcessContextReplacing<float> (warmUp));

    // An empty list bypasses all four stages although index 3 is valid. The warm-up has left the
    // designed filters with states of their own, and none of that may reach the output.
    applyStageCoefficients (chain, {}, 3);
    const auto input = TestSignals::makeNoise (1, 1024, 0.5f, 22);
    auto output = input;
    juce::dsp::AudioBlock<float> outputBlock (output);
    chain.process (juce::dsp::ProcessContextReplacing<float> (outputBlock));

    expectSameSamples (output, input);
}
