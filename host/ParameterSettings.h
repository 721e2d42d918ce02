#pragma once

#include "host/HostCommandLine.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Finds a parameter by its name as the host lists it; throws HostError for an unknown name. */
juce::AudioProcessorParameter& findParameter (juce::AudioPluginInstance& instance, const juce::String& name);

/** Checks every assignment (name known, value in range) before anything is processed. */
void validateAssignments (juce::AudioPluginInstance& instance, const juce::Array<ParameterAssignment>& assignments);

/** Sets one parameter as a host's own controls would: amounts through the plug-in's text parsing,
    the bypass as on or off. */
void applyAssignment (juce::AudioPluginInstance& instance, const ParameterAssignment& assignment);
