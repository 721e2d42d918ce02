/*
 * Checks the processor's two amount parameters and how getChainSettings turns them into levels.
 * The expected levels follow one line, amount / 2 - 53, so 0 gives -53 and 100 gives -3. Amounts
 * are set through the parameters and read back through the parameter state, covering rounding, a
 * state without one of the IDs and a failed allocation. The two helper types capture log messages
 * and supply that incomplete state.
 */
#include "engine/BrevimoTeskAudioProcessor.h"
#include "engine/ChainSettings.h"
#include "tests/FailingAllocator.h"
#include "tests/ProcessorDriver.h"

#include <gtest/gtest.h>

namespace
{
/** Collects what is written through juce::Logger while it is installed. */
struct CapturingLogger : public juce::Logger
{
    // The logger is installed by pointer only, so it must be uninstalled before it dies. The
    // destructor installs none rather than the previous one, so two of these must not overlap.
    CapturingLogger() { juce::Logger::setCurrentLogger (this); }
    ~CapturingLogger() override { juce::Logger::setCurrentLogger (nullptr); }

    void logMessage (const juce::String& message) override { messages.add (message); }

    juce::StringArray messages;
};

/** A processor whose state holds only the "DeHarsh" parameter, to read a state that lacks an ID. */
struct DeHarshOnlyProcessor : public juce::AudioProcessor
{
    DeHarshOnlyProcessor()
        : state (*this, nullptr, "BrevimoTesk", makeLayout())
    {
    }

    // Static because it runs while the state member is still being constructed. The ID, range and
    // default match the real parameter, so the absent "DeBrevy" is the difference that matters.
    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "DeHarsh", 1 }, "DeHarsh", juce::NormalisableRange<float> (0.0f, 100.0f, 0.01f), 0.0f));
        return layout;
    }

    // The overrides from here on only make the class concrete; the test uses nothing but the
    // state.
    const juce::String getName() const override { return {}; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState state;
};
} // namespace

TEST (Parameters, AreTheTwoAmountsInOrderWithTheirRangesAndDefaults)
{
    BrevimoTeskAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    // An assertion rather than an expectation, because the loop below indexes both entries. It
    // also shows that Bypass is not one of the processor's own parameters.
    ASSERT_EQ (parameters.size(), 2);

    // The order matters: a parameter's index is its place in the list a host sees.
    const char* ids[] = { "DeHarsh", "DeBrevy" };

    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (ids[i]);
        auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getParameterID(), ids[i]);
        EXPECT_EQ (parameter->getName (100), ids[i]);
        EXPECT_EQ (parameter->getVersionHint(), 1);
        EXPECT_EQ (parameter->range.start, 0.0f);
        EXPECT_EQ (parameter->range.end, 100.0f);
        EXPECT_EQ (parameter->range.interval, 0.01f);
        EXPECT_EQ (parameter->range.skew, 1.0f);
        EXPECT_FALSE (parameter->range.symmetricSkew);
        // getDefaultValue is normalised (0 to 1) while get returns the amount (0 to 100); the two
        // agree here only because both are zero.
        EXPECT_EQ (parameters[i]->getDefaultValue(), 0.0f);
        EXPECT_EQ (parameter->get(), 0.0f);
        EXPECT_EQ (parameter->getLabel(), juce::String());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_FALSE (parameter->isOrientationInverted());
        // The state must hand out the very object in the processor's list, or a host and
        // getChainSettings could see different values.
        EXPECT_EQ (processor.parameterState.getParameter (ids[i]), parameter);
    }

    // This type name is also the root tag of the saved XML, so changing it changes the format of
    // saved states.
    EXPECT_EQ (processor.parameterState.state.getType().toString(), "BrevimoTesk");
    EXPECT_EQ (processor.parameterState.undoManager, nullptr);
}

TEST (Parameters, HostTextHasTwoDecimalsAndReadsBack)
{
    BrevimoTeskAudioProcessor processor;
    auto* parameter = processor.parameterState.getParameter ("DeHarsh");

    // getText takes the normalised value and prints the amount: 0.375 of 100 is "37.50". The
    // second argument is the maximum text length.
    EXPECT_EQ (parameter->getText (0.375f, 100), "37.50");
    EXPECT_EQ (parameter->getText (1.0f, 100), "100.00");
    EXPECT_EQ (parameter->getText (0.0f, 100), "0.00");
    // Text with fewer decimals than the host shows is read as well.
    EXPECT_FLOAT_EQ (parameter->getValueForText ("37.5"), 0.375f);
}

TEST (ChainSettingsTest, FreshProcessorReadsMinusFiftyThreeForBoth)
{
    BrevimoTeskAudioProcessor processor;
    const auto settings = getChainSettings (processor.parameterState);

    // Amount 0 is the default, and 0 / 2 - 53 is -53.
    EXPECT_EQ (settings.deHarshDb, -53.0f);
    EXPECT_EQ (settings.deBrevyDb, -53.0f);
}

TEST (ChainSettingsTest, MapsEachRawValueToItsLevelIndependently)
{
    struct Row
    {
        float raw;
        float level;
        bool exact; // the level is a float the computation must hit exactly
    };

    // For example, 37.5 gives 18.75 - 53 = -34.25, which a float holds exactly. Neither 0.01 nor
    // -52.995 has an exact float, so that row allows rounding.
    const Row rows[] = { { 0.0f, -53.0f, true },   { 0.01f, -52.995f, false }, { 25.0f, -40.5f, true },
                         { 37.5f, -34.25f, true }, { 50.0f, -28.0f, true },     { 100.0f, -3.0f, true } };

    BrevimoTeskAudioProcessor processor;

    // EXPECT_FLOAT_EQ accepts a difference of up to four float steps; the exact rows accept none.
    const auto expectLevel = [] (float actual, const Row& row)
    {
        if (row.exact)
            EXPECT_EQ (actual, row.level);
        else
            EXPECT_FLOAT_EQ (actual, row.level);
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.raw);

        // The other amount is held at 25, whose level is -40.5, so swapped or mixed readings show
        // up. The second half exchanges the roles. Both amounts are set again in each half because
        // all rows share one processor.
        ProcessorDriver::setAmount (processor, "DeHarsh", row.raw);
        ProcessorDriver::setAmount (processor, "DeBrevy", 25.0f);
        auto settings = getChainSettings (processor.parameterState);
        expectLevel (settings.deHarshDb, row);
        EXPECT_EQ (settings.deBrevyDb, -40.5f);

        ProcessorDriver::setAmount (processor, "DeBrevy", row.raw);
        ProcessorDriver::setAmount (processor, "DeHarsh", 25.0f);
        settings = getChainSettings (processor.parameterState);
        expectLevel (settings.deBrevyDb, row);
        EXPECT_EQ (settings.deHarshDb, -40.5f);
    }
}

TEST (ChainSettingsTest, HostValuesBetweenGridPointsLandOnTheGrid)
{
    struct Row
    {
        float normalised;
        float raw;
        float level;
    };

    // Amounts snap to steps of 0.01. 0.123456 means 12.3456, which becomes 12.35 and then 6.175 -
    // 53 = -46.825. 0.000049 means 0.0049, less than half a step, so it falls to 0.
    const Row rows[] = { { 0.123456f, 12.35f, -46.825f }, { 0.5f, 50.0f, -28.0f }, { 0.999999f, 100.0f, -3.0f }, { 0.000049f, 0.0f, -53.0f } };

    BrevimoTeskAudioProcessor processor;
    auto* parameter = processor.parameterState.getParameter ("DeHarsh");

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.normalised);
        parameter->setValueNotifyingHost (row.normalised);

        // The raw value is the amount after snapping, not the normalised value just set.
        EXPECT_FLOAT_EQ (processor.parameterState.getRawParameterValue ("DeHarsh")->load(), row.raw);
        EXPECT_FLOAT_EQ (getChainSettings (processor.parameterState).deHarshDb, row.level);
    }
}

TEST (ChainSettingsTest, StateLackingAnIdReadsThatLevelAsAmountZero)
{
    DeHarshOnlyProcessor processor;
    auto* parameter = processor.state.getParameter ("DeHarsh");
    // The setter takes a normalised value, so 50 is passed as 0.5.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (50.0f));

    const auto settings = getChainSettings (processor.state);
    EXPECT_EQ (settings.deHarshDb, -28.0f);
    // The missing ID reads as amount 0 and does not disturb the other level, which is 50 / 2 - 53
    // = -28.
    EXPECT_EQ (settings.deBrevyDb, -53.0f);
}

TEST (ChainSettingsTest, FailedAllocationIsLoggedOnceAndKeepsTheLevelAlreadyRead)
{
    struct Row
    {
        const char* name;
        // Counted from the moment the allocator is armed. Failing the first leaves both levels at
        // -53; failing the second comes after "DeHarsh" has been read, so its -28 stays.
        int failingAllocation;
        float deHarshDb;
        float deBrevyDb;
    };

    // The reads allocate one temporary ID string each, "DeHarsh" first.
    const Row rows[] = { { "first ID string", 1, -53.0f, -53.0f }, { "second ID string", 2, -28.0f, -53.0f } };

    BrevimoTeskAudioProcessor processor;
    // Neither amount is 0, so a level of -53 can only mean that its read did not finish.
    ProcessorDriver::setAmount (processor, "DeHarsh", 50.0f);
    ProcessorDriver::setAmount (processor, "DeBrevy", 100.0f);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        CapturingLogger logger;
        ChainSettings settings;

        // Armed directly before the call and disarmed directly after it, so that the test's own
        // allocations are neither counted nor made to fail.
        FailingAllocator::failAllocationNumber (row.failingAllocation);
        EXPECT_NO_THROW (settings = getChainSettings (processor.parameterState));
        FailingAllocator::disarm();

        // Comparing the whole list checks the number of messages as well as the text.
        EXPECT_EQ (logger.messages, juce::StringArray ("Error in getChainSettings"));
        EXPECT_EQ (settings.deHarshDb, row.deHarshDb);
        EXPECT_EQ (settings.deBrevyDb, row.deBrevyDb);
    }

    // With no failure armed, the same processor reads normally again: 100 / 2 - 53 = -3, and
    // nothing is logged. The loop's loggers are gone by now, so this one can be installed.
    CapturingLogger logger;
    const auto settings = getChainSettings (processor.parameterState);
    EXPECT_TRUE (logger.messages.isEmpty());
    EXPECT_EQ (settings.deBrevyDb, -3.0f);
}
