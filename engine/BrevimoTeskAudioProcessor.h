#pragma once

#include "engine/BandChain.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The plug-in's processor: subtracts the DeHarsh band (1 kHz to 8 kHz) and the DeBrevy band
    (145 Hz to 600 Hz) from a mono or stereo signal, each by the amount its parameter sets. */
class BrevimoTeskAudioProcessor : public juce::AudioProcessor
{
public:
    BrevimoTeskAudioProcessor();
    ~BrevimoTeskAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState parameterState;

private:
    BandChain deHarshChainLeft;
    BandChain deHarshChainRight;
    BandChain deBrevyChainLeft;
    BandChain deBrevyChainRight;

    void updateBandFilters();
    void filterBands (const juce::AudioBuffer<float>& block, int numChannels,
                      juce::AudioBuffer<float>& deHarshBand, juce::AudioBuffer<float>& deBrevyBand);

    // Lets the unit tests read the chains' coefficients and flags without widening the interface.
    friend struct BandChainProbe;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrevimoTeskAudioProcessor)
};
