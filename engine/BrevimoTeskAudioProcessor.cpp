#include "engine/BrevimoTeskAudioProcessor.h"
#include "engine/ParameterLayout.h"

namespace
{
const juce::Identifier stateType { "BrevimoTesk" };
}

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

void BrevimoTeskAudioProcessor::prepareToPlay (double, int)
{
}

void BrevimoTeskAudioProcessor::releaseResources()
{
}

void BrevimoTeskAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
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
    return nullptr;
}

bool BrevimoTeskAudioProcessor::hasEditor() const
{
    return false;
}

int BrevimoTeskAudioProcessor::getNumPrograms()
{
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

void BrevimoTeskAudioProcessor::getStateInformation (juce::MemoryBlock&)
{
}

void BrevimoTeskAudioProcessor::setStateInformation (const void*, int)
{
}

bool BrevimoTeskAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainOutput = layouts.getMainOutputChannelSet();

    if (mainOutput != juce::AudioChannelSet::mono() && mainOutput != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == mainOutput;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new BrevimoTeskAudioProcessor();
}
