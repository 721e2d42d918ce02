#pragma once

#include "engine/BrevimoTeskAudioProcessor.h"

/** Sets a processor up and feeds it audio in-process the way a host does: layout and rate first,
    then prepareToPlay, then the signal in consecutive blocks processed in place. */
namespace ProcessorDriver
{
void prepare (BrevimoTeskAudioProcessor& processor, int numChannels, double sampleRate, int maximumBlockSize = 512);

/** Sets one amount (0 to 100) by parameter ID as a host would; the next block reads it. */
void setAmount (BrevimoTeskAudioProcessor& processor, const char* id, float amount);

/** Sets both amounts (0 to 100) as a host would; the next block reads them. */
void setAmounts (BrevimoTeskAudioProcessor& processor, float deHarsh, float deBrevy);

/** Processes samples start to start + length - 1 of every channel as one block, in place. */
void processRange (BrevimoTeskAudioProcessor& processor, juce::AudioBuffer<float>& signal, int start, int length);

/** Processes the whole signal in place, in blocks whose sizes cycle through blockSizes. */
void processInBlocks (BrevimoTeskAudioProcessor& processor, juce::AudioBuffer<float>& signal, const std::vector<int>& blockSizes);
} // namespace ProcessorDriver
