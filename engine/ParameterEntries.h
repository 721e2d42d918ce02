#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Keeps the parameters' entries in a restored or saved state tree sound where the framework's
    handling of them falls short. An entry of a parameter is a child of the tree's root whose "id"
    is the parameter's ID; of several, the last one counts, as for the framework. */
namespace ParameterEntries
{
/** Prepares a tree read from a state block for juce::AudioProcessorValueTreeState::replaceState:
    a "value" text that the framework would misread is replaced by the number it means
    (see ValueText); a "value" that reads as not-a-number is removed, so that its parameter takes
    its default rather than NaN; a parameter without an entry gets one holding its current value,
    since the framework would otherwise reset it to its default. */
void prepareForReplacement (juce::ValueTree& newState, juce::AudioProcessorValueTreeState& parameters);

/** Makes each parameter's entry in a copy of the state hold the parameter's current value: the
    framework leaves an entry as it was restored (without "value", or with a value off the grid or
    outside the range) until the parameter next changes. */
void writeCurrentValues (juce::ValueTree& stateCopy, juce::AudioProcessorValueTreeState& parameters);
} // namespace ParameterEntries
