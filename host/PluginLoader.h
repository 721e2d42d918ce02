#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Loads the first plug-in of a VST3 bundle, as a DAW does when it scans and instantiates it. */
struct LoadedPlugin
{
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

/** Throws HostError with the reason when the bundle is missing or cannot be loaded. */
LoadedPlugin loadPlugin (const juce::File& bundle, double sampleRate, int blockSize);

/** Switches both main buses to mono (1) or stereo (2); throws HostError when the plug-in refuses. */
void applyChannelLayout (juce::AudioPluginInstance& instance, int numChannels);
