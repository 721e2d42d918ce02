#pragma once

#include "host/PluginLoader.h"

/** Prints the plug-in's identity, buses, the verdict on each channel layout and its parameters. */
void printPluginReport (LoadedPlugin& plugin, juce::OutputStream& out);

/** One line per parameter, in the host's order: index, host ID, name, default, value and text. */
void printParameters (juce::AudioPluginInstance& instance, juce::OutputStream& out);
