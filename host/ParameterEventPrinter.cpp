/*
 * Listens to a plug-in instance and turns its parameter callbacks into lines on standard output.
 * It is registered for exactly its own lifetime, so the instance must outlive it. Names are looked
 * up by index at each event.
 */
#include "host/ParameterEventPrinter.h"

#include <iostream>

ParameterEventPrinter::ParameterEventPrinter (juce::AudioPluginInstance& instanceToWatch)
    : instance (instanceToWatch)
{
    instance.addListener (this);
}

ParameterEventPrinter::~ParameterEventPrinter()
{
    instance.removeListener (this);
}

void ParameterEventPrinter::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue)
{
    // Indexing a JUCE array out of range yields null, so an unknown index still gives a line, with
    // empty text. getText receives the new normalised value, not the stored one.
    const auto* parameter = instance.getParameters()[parameterIndex];
    const auto text = parameter != nullptr ? parameter->getText (newValue, 1024) : juce::String();
    printLine ("value " + parameterName (parameterIndex) + " " + juce::String (newValue, 6) + " " + text);
}

// The listener interface requires this method; changes other than parameter events print nothing.
void ParameterEventPrinter::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&)
{
}

void ParameterEventPrinter::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex)
{
    printLine ("begin " + parameterName (parameterIndex));
}

void ParameterEventPrinter::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex)
{
    printLine ("end " + parameterName (parameterIndex));
}

// Falls back to the index for an unknown parameter, such as "#7".
juce::String ParameterEventPrinter::parameterName (int parameterIndex) const
{
    const auto* parameter = instance.getParameters()[parameterIndex];
    return parameter != nullptr ? parameter->getName (1024) : "#" + juce::String (parameterIndex);
}

void ParameterEventPrinter::printLine (const juce::String& line)
{
    // Flushed at once: whoever reads our output follows the gestures while they happen.
    std::cout << line << std::endl;
}
