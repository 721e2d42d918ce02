#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The IDs of the two reduction parameters; each is also the parameter's display name. */
namespace ParameterIds
{
inline constexpr auto deHarsh = "DeHarsh";
inline constexpr auto deBrevy = "DeBrevy";
} // namespace ParameterIds

/** Creates the two reduction parameters, "DeHarsh" first: 0 to 100 in steps of 0.01, default 0. */
juce::AudioProcessorValueTreeState::ParameterLayout buildParameterLayout();
