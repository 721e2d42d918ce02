/*
 * Drives a processor in the order a host does: prepare settles the layout before the rate and
 * block size, amounts are set through the parameters, and audio then passes through processBlock
 * in place. The fatal checks return from the helper alone, so a calling test carries on after the
 * failure is recorded.
 */
#include "tests/ProcessorDriver.h"

#include <gtest/gtest.h>

namespace ProcessorDriver
{
void prepare (BrevimoTeskAudioProcessor& processor, int numChannels, double sampleRate, int maximumBlockSize)
{
    // Any channel count other than 1 gives stereo on both sides.
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    ASSERT_TRUE (processor.setBusesLayout (layout));
    processor.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    processor.prepareToPlay (sampleRate, maximumBlockSize);
}

void setAmount (BrevimoTeskAudioProcessor& processor, const char* id, float amount)
{
    auto* parameter = processor.parameterState.getParameter (id);
    ASSERT_NE (parameter, nullptr);
    // The host-facing setter takes a value from 0 to 1, so the amount is converted through the
    // parameter's own range first.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (amount));
}

void setAmounts (BrevimoTeskAudioProcessor& processor, float deHarsh, float deBrevy)
{
    setAmount (processor, "DeHarsh", deHarsh);
    setAmount (processor, "DeBrevy", deBrevy);
}

void processRange (BrevimoTeskAudioProcessor& processor, juce::AudioBuffer<float>& signal, int start, int length)
{
    // This buffer refers to the signal's own memory, so what the processor writes lands in the
    // signal without a copy.
    juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), signal.getNumChannels(), start, length);
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
}

// Needs a non-empty list of sizes. The last block is cut to what is left: 10 samples with sizes 4
// and 3 run as 4, 3, 3. An empty signal makes no call.
void processInBlocks (BrevimoTeskAudioProcessor& processor, juce::AudioBuffer<float>& signal, const std::vector<int>& blockSizes)
{
    size_t next = 0;

    for (int position = 0; position < signal.getNumSamples();)
    {
        const auto length = std::min (blockSizes[next++ % blockSizes.size()], signal.getNumSamples() - position);
        processRange (processor, signal, position, length);
        position += length;
    }
}
} // namespace ProcessorDriver
