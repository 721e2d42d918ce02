#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The component's own state chunk, as a VST3 host stores it in its project. */
juce::MemoryBlock getComponentState (juce::AudioPluginInstance& instance);

/** Hands a stored component chunk back to the plug-in, component and controller alike, as a host
    does when it reopens a project. */
void setComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk);
