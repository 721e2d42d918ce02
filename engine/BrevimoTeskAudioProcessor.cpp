/*
 * Filters two copies of each block down to one band each, scales them and subtracts both from the
 * unfiltered signal. prepareToPlay has to run first: it designs the sections for the current rate
 * and loads them into the four chains, whose filter memory then carries over from block to block.
 * processBlock reads both levels once, lets filterBands fill the copies and writes the difference
 * back into the host's buffer. The parameters live in parameterState, which the state methods turn
 * into a binary XML block and back, screening a restored block both before and after parsing.
 */
#include "engine/BrevimoTeskAudioProcessor.h"
#include "engine/BandDesign.h"
#include "engine/ChainSettings.h"
#include "engine/ParameterEntries.h"
#include "engine/ParameterLayout.h"
#include "engine/StateBlockScreening.h"
#include "gui/BrevimoTeskAudioProcessorEditor.h"

namespace
{
// Becomes the tag of the root element in the saved XML.
const juce::Identifier stateType { "BrevimoTesk" };
}

// Building parameterState from the layout also registers the parameters with this processor, where
// ParameterEntries later finds them. The nullptr means that changes go to no undo manager.
BrevimoTeskAudioProcessor::BrevimoTeskAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , parameterState (*this, nullptr, stateType, buildParameterLayout())
{
}

BrevimoTeskAudioProcessor::~BrevimoTeskAudioProcessor() = default;

const juce::String BrevimoTeskAudioProcessor::getName() const
{
    return "Brevimo Tesk";
}

// Clears the filter memory so that no sound from an earlier run leaks into the next. The block
// size is not needed, because filterBands sizes its copies from each block.
void BrevimoTeskAudioProcessor::prepareToPlay (double, int)
{
    // The rate comes from getSampleRate(), which the framework sets just before calling this.
    for (auto* chain : { &deHarshChainLeft, &deHarshChainRight, &deBrevyChainLeft, &deBrevyChainRight })
        chain->reset();

    updateBandFilters();
}

void BrevimoTeskAudioProcessor::updateBandFilters()
{
    const auto sampleRate = getSampleRate();

    // Written as a negated comparison so that NaN is refused along with zero and negative rates.
    // The chains then keep the coefficients they had.
    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
        return;

    // One design serves both channels, since applyStageCoefficients copies the values into each
    // chain's own objects.
    const auto deHarshHighPass = designHighPassCut (BandCuts::deHarshHighPass, sampleRate);
    const auto deHarshLowPass = designLowPassCut (BandCuts::deHarshLowPass, sampleRate);

    // The index is only an upper limit: order 4 allows stages up to 3, but the design has two
    // sections, so stages 0 and 1 are loaded and 2 and 3 stay bypassed.
    applyStageCoefficients (deHarshChainLeft.get<0>(), deHarshHighPass, BandCuts::deHarshHighPass.highestStageIndex());
    applyStageCoefficients (deHarshChainRight.get<0>(), deHarshHighPass, BandCuts::deHarshHighPass.highestStageIndex());
    applyStageCoefficients (deHarshChainLeft.get<1>(), deHarshLowPass, BandCuts::deHarshLowPass.highestStageIndex());
    applyStageCoefficients (deHarshChainRight.get<1>(), deHarshLowPass, BandCuts::deHarshLowPass.highestStageIndex());

    const auto deBrevyHighPass = designHighPassCut (BandCuts::deBrevyHighPass, sampleRate);
    const auto deBrevyLowPass = designLowPassCut (BandCuts::deBrevyLowPass, sampleRate);

    applyStageCoefficients (deBrevyChainLeft.get<0>(), deBrevyHighPass, BandCuts::deBrevyHighPass.highestStageIndex());
    applyStageCoefficients (deBrevyChainRight.get<0>(), deBrevyHighPass, BandCuts::deBrevyHighPass.highestStageIndex());
    applyStageCoefficients (deBrevyChainLeft.get<1>(), deBrevyLowPass, BandCuts::deBrevyLowPass.highestStageIndex());
    applyStageCoefficients (deBrevyChainRight.get<1>(), deBrevyLowPass, BandCuts::deBrevyLowPass.highestStageIndex());
}

void BrevimoTeskAudioProcessor::releaseResources()
{
}

void BrevimoTeskAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    if (buffer.getNumChannels() == 0 || buffer.getNumSamples() == 0 || ! (getSampleRate() > 0.0))
        return;

    const auto numSamples = buffer.getNumSamples();
    const auto numInputChannels = juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels());
    const auto numOutputChannels = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    // Output channels without a matching input may hold leftover data, so they are silenced.
    for (auto channel = numInputChannels; channel < numOutputChannels; ++channel)
        buffer.clear (channel, 0, numSamples);

    // Read once per block, so a parameter change takes effect at the next block and the gains stay
    // constant within one.
    const auto settings = getChainSettings (parameterState);
    // Amount 0 is -53 dB, a gain of about 0.0022 rather than zero, so a trace of the band is still
    // subtracted.
    const auto deHarshGain = juce::Decibels::decibelsToGain (settings.deHarshDb);
    const auto deBrevyGain = juce::Decibels::decibelsToGain (settings.deBrevyDb);

    juce::AudioBuffer<float> deHarshBand;
    juce::AudioBuffer<float> deBrevyBand;

    try
    {
        filterBands (buffer, numInputChannels, deHarshBand, deBrevyBand);
    }
    catch (const std::bad_alloc&)
    {
        // Without room for the scratch copies the block passes unchanged; nothing has run yet,
        // and nothing is logged from the audio thread.
        return;
    }

    for (int channel = 0; channel < numInputChannels; ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        const auto* deHarsh = deHarshBand.getReadPointer (channel);
        const auto* deBrevy = deBrevyBand.getReadPointer (channel);

        for (int i = 0; i < numSamples; ++i)
        {
            // With a sample of 0.5, bands of 0.2 and 0.1 and both gains at 0.04, the result is 0.5
            // - 0.008 - 0.004 = 0.488.
            const float withoutDeHarsh = samples[i] - deHarsh[i] * deHarshGain;
            const float result = withoutDeHarsh - deBrevy[i] * deBrevyGain;
            // A NaN or infinite result becomes silence instead of reaching the host.
            samples[i] = std::isfinite (result) ? result : 0.0f;
        }
    }
}

void BrevimoTeskAudioProcessor::filterBands (const juce::AudioBuffer<float>& block, int numChannels,
                                             juce::AudioBuffer<float>& deHarshBand, juce::AudioBuffer<float>& deBrevyBand)
{
    // Both copies are made before any chain runs. If either allocation throws, the filter memory
    // and the block are still untouched, which processBlock's handler relies on. Both start from
    // the unfiltered block, so neither band sees the other's filtering.
    deHarshBand.makeCopyOf (block);
    deBrevyBand.makeCopyOf (block);

    const auto runChain = [] (BandChain& chain, juce::AudioBuffer<float>& band, int channel)
    {
        auto channelBlock = juce::dsp::AudioBlock<float> (band).getSingleChannelBlock ((size_t) channel);
        const juce::dsp::ProcessContextReplacing<float> context (channelBlock);
        chain.process (context);
    };

    // Each channel has its own chain because the filters keep state. A mono block uses only the
    // left chains.
    if (numChannels >= 1)
        runChain (deHarshChainLeft, deHarshBand, 0);

    if (numChannels >= 2)
        runChain (deHarshChainRight, deHarshBand, 1);

    if (numChannels >= 1)
        runChain (deBrevyChainLeft, deBrevyBand, 0);

    if (numChannels >= 2)
        runChain (deBrevyChainRight, deBrevyBand, 1);
}

double BrevimoTeskAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool BrevimoTeskAudioProcessor::acceptsMidi() const
{
    return false;
}

bool BrevimoTeskAudioProcessor::producesMidi() const
{
    return false;
}

bool BrevimoTeskAudioProcessor::isMidiEffect() const
{
    return false;
}

juce::AudioProcessorEditor* BrevimoTeskAudioProcessor::createEditor()
{
    return new BrevimoTeskAudioProcessorEditor (*this);
}

bool BrevimoTeskAudioProcessor::hasEditor() const
{
    return true;
}

int BrevimoTeskAudioProcessor::getNumPrograms()
{
    // getCurrentProgram returns index 0, which is valid only while this count is at least 1.
    return 1;
}

int BrevimoTeskAudioProcessor::getCurrentProgram()
{
    return 0;
}

void BrevimoTeskAudioProcessor::setCurrentProgram (int)
{
}

const juce::String BrevimoTeskAudioProcessor::getProgramName (int)
{
    return {};
}

void BrevimoTeskAudioProcessor::changeProgramName (int, const juce::String&)
{
}

// Works on a copy, so correcting the entries does not touch the live state. If no XML can be made,
// destData is left as it was.
void BrevimoTeskAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameterState.copyState();
    ParameterEntries::writeCurrentValues (state, parameterState);

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

// The order matters: the raw text is screened before the parser sees it, and the attributes before
// ValueTree::fromXml reads them. A block refused at any of these steps leaves the current
// parameters unchanged.
void BrevimoTeskAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (StateBlockScreening::hasUnsafeText (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || StateBlockScreening::hasUnsafeAttributes (*xml))
        return;

    auto newState = juce::ValueTree::fromXml (*xml);
    // Must precede replaceState, which would otherwise take in NaN values and reset parameters
    // that have no entry.
    ParameterEntries::prepareForReplacement (newState, parameterState);
    parameterState.replaceState (newState);
}

// Accepts mono to mono and stereo to stereo only, matching the left and right chains. A disabled
// main input differs from the output and is refused.
bool BrevimoTeskAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainOutput = layouts.getMainOutputChannelSet();

    if (mainOutput != juce::AudioChannelSet::mono() && mainOutput != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == mainOutput;
}

// The entry point through which the framework's plug-in wrapper creates the processor; the caller
// owns the returned object.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new BrevimoTeskAudioProcessor();
}
