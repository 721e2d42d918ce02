/*
 * Checks what a host learns by asking a new processor: which channel layouts it takes, its fixed
 * properties, its program list and its parameters. The layout test turns each table row into a
 * JUCE layout through makeLayout and compares the processor's answer with the row's verdict. Each
 * test builds its own processors, so none depends on another or on their order.
 */
#include "engine/BrevimoTeskAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

struct LayoutCase
{
    const char* name;
    // One entry per bus. An empty list means no bus at all on that side, while a list holding
    // Set::disabled() means one bus without channels; the table tests both.
    std::vector<Set> inputs;
    std::vector<Set> outputs;
    bool accepted;
};

juce::AudioProcessor::BusesLayout makeLayout (const LayoutCase& row)
{
    juce::AudioProcessor::BusesLayout layout;

    for (const auto& set : row.inputs)
        layout.inputBuses.add (set);

    for (const auto& set : row.outputs)
        layout.outputBuses.add (set);

    return layout;
}
} // namespace

TEST (BrevimoTeskProcessor, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    // Two discrete channels are as many as stereo, and one as many as mono, yet both rows expect a
    // refusal, so counting channels is not enough. LCR, quadraphonic and 5.1 show that equal sets
    // on both sides are not enough either.
    const LayoutCase rows[] = {
        { "mono to mono", { Set::mono() }, { Set::mono() }, true },
        { "stereo to stereo", { Set::stereo() }, { Set::stereo() }, true },
        { "mono to stereo", { Set::mono() }, { Set::stereo() }, false },
        { "stereo to mono", { Set::stereo() }, { Set::mono() }, false },
        { "disabled input, mono output", { Set::disabled() }, { Set::mono() }, false },
        { "disabled input, stereo output", { Set::disabled() }, { Set::stereo() }, false },
        { "mono input, disabled output", { Set::mono() }, { Set::disabled() }, false },
        { "stereo input, disabled output", { Set::stereo() }, { Set::disabled() }, false },
        { "both disabled", { Set::disabled() }, { Set::disabled() }, false },
        { "no input bus, stereo output", {}, { Set::stereo() }, false },
        { "stereo input, no output bus", { Set::stereo() }, {}, false },
        { "no buses at all", {}, {}, false },
        { "two discrete channels", { Set::discreteChannels (2) }, { Set::discreteChannels (2) }, false },
        { "one discrete channel", { Set::discreteChannels (1) }, { Set::discreteChannels (1) }, false },
        { "LCR", { Set::createLCR() }, { Set::createLCR() }, false },
        { "quadraphonic", { Set::quadraphonic() }, { Set::quadraphonic() }, false },
        { "5.1", { Set::create5point1() }, { Set::create5point1() }, false },
        { "stereo in, LCR out", { Set::stereo() }, { Set::createLCR() }, false },
    };

    BrevimoTeskAudioProcessor processor;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // JUCE answers false by itself when the bus counts differ from the processor's own, so
        // rows with an empty list never get as far as the processor's layout rule.
        EXPECT_EQ (processor.checkBusesLayoutSupported (makeLayout (row)), row.accepted);
    }
}

TEST (BrevimoTeskProcessor, NewProcessorGivesTheFixedAnswers)
{
    BrevimoTeskAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Brevimo Tesk");
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
}

TEST (BrevimoTeskProcessor, HasOneUnnamedProgramWhateverTheCalls)
{
    BrevimoTeskAudioProcessor processor;

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // Index 0 is the one program, 7 lies past the end and -1 before the start.
    for (const int index : { 0, 7, -1 })
    {
        SCOPED_TRACE (index);
        EXPECT_EQ (processor.getProgramName (index), juce::String());

        processor.setCurrentProgram (index);
        processor.changeProgramName (index, "Renamed");

        EXPECT_EQ (processor.getCurrentProgram(), 0);
        EXPECT_EQ (processor.getProgramName (index), juce::String());
        // Asked again for index 0, since a rename aimed at 7 or -1 could have landed on the one
        // real program.
        EXPECT_EQ (processor.getProgramName (0), juce::String());
    }
}

TEST (BrevimoTeskProcessor, TwoInstancesShareNoParameters)
{
    BrevimoTeskAudioProcessor first;
    // Both instances live at once, so a value shared between them would show in the second.
    BrevimoTeskAudioProcessor second;

    auto* firstDeHarsh = first.parameterState.getParameter ("DeHarsh");
    ASSERT_NE (firstDeHarsh, nullptr);
    // The argument is normalised from 0 to 1, so 0.5 reads back below as 50.
    firstDeHarsh->setValueNotifyingHost (0.5f);

    EXPECT_EQ (first.parameterState.getRawParameterValue ("DeHarsh")->load(), 50.0f);
    EXPECT_EQ (second.parameterState.getRawParameterValue ("DeHarsh")->load(), 0.0f);
    EXPECT_NE (first.parameterState.getParameter ("DeHarsh"), second.parameterState.getParameter ("DeHarsh"));
}
