/*
 * Converts between the component's bare chunk and the wrapped XML state that JUCE's hosting
 * exchanges with a plug-in, so that a chunk taken by one function can be handed back by the other.
 */
#include "host/StateFiles.h"
#include "host/HostCommandLine.h"

namespace
{
// JUCE's VST3 hosting keeps the component's and the controller's chunks in this wrapper.
const juce::String wrapperTag { "VST3PluginState" };
const juce::String componentTag { "IComponent" };
} // namespace

juce::MemoryBlock getComponentState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock wrapped;
    instance.getStateInformation (wrapped);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (wrapped.getData(), (int) wrapped.getSize());
    const auto* component = xml != nullptr ? xml->getChildByName (componentTag) : nullptr;

    juce::MemoryBlock chunk;

    // A null component covers both unreadable XML and a missing child, and the short-circuit keeps
    // it from being dereferenced.
    if (component == nullptr || ! chunk.fromBase64Encoding (component->getAllSubText()))
        throw HostError ("the plug-in gave no component state");

    return chunk;
}

void setComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk)
{
    juce::XmlElement wrapper (wrapperTag);
    // Only the component's element is written; the wrapper carries no controller chunk.
    wrapper.createNewChildElement (componentTag)->addTextElement (chunk.toBase64Encoding());

    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (wrapper, wrapped);
    instance.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
}
