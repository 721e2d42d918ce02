/*
 * Finds the plug-in types in a bundle, creates an instance of the first one and sets its bus
 * layout on request. Failures become HostErrors that name the bundle or the refused layout.
 */
#include "host/PluginLoader.h"
#include "host/HostCommandLine.h"
#include "host/ModuleBinary.h"

LoadedPlugin loadPlugin (const juce::File& bundle, double sampleRate, int blockSize)
{
    if (! bundle.exists())
        throw HostError ("no such bundle: " + bundle.getFullPathName());

    // JUCE's Windows hosting opens the path it is given as the DLL itself; on Linux it finds the
    // binary inside the bundle on its own.
   #if JUCE_WINDOWS
    const auto modulePath = findModuleBinary (bundle).getFullPathName();
   #else
    const auto modulePath = bundle.getFullPathName();
   #endif

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, modulePath);

    if (types.isEmpty())
        throw HostError ("not a loadable VST3 bundle: " + bundle.getFullPathName());

    LoadedPlugin plugin;
    // Copied, because the array owns the descriptions and deletes them when this function returns.
    plugin.description = *types.getFirst();

    juce::String error;
    // The rate and block size must be the ones processing will use. The format's own message, if
    // any, is added to the error below.
    plugin.instance = format.createInstanceFromDescription (plugin.description, sampleRate, blockSize, error);

    if (plugin.instance == nullptr)
        throw HostError ("could not create the plug-in from " + bundle.getFullPathName() + (error.isNotEmpty() ? ": " + error : juce::String()));

    return plugin;
}

void applyChannelLayout (juce::AudioPluginInstance& instance, int numChannels)
{
    // Any count other than 1 means stereo, so callers must have limited it to 1 or 2. Input and
    // output get the same set.
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! instance.setBusesLayout (layout))
        throw HostError ("the plug-in refuses " + set.getDescription() + " in and out");
}
