/*
 * Writes a loaded plug-in out as plain text, one fact or item to a line, on a stream the caller
 * supplies. The identity comes from the scanned description and the rest from the live instance,
 * which then goes to the helpers for input buses, output buses, layouts and parameters, in that
 * order. The code only queries the plug-in: it sets no layout and no parameter value.
 */
#include "host/PluginReport.h"

namespace
{
struct NamedChannelSet
{
    const char* name;
    juce::AudioChannelSet set;
};

std::vector<NamedChannelSet> layoutsToTry()
{
    return { { "mono", juce::AudioChannelSet::mono() },
             { "stereo", juce::AudioChannelSet::stereo() },
             { "lcr", juce::AudioChannelSet::createLCR() },
             { "quadraphonic", juce::AudioChannelSet::quadraphonic() },
             { "5.1", juce::AudioChannelSet::create5point1() } };
}

void printBuses (juce::AudioPluginInstance& instance, bool isInput, juce::OutputStream& out)
{
    for (int i = 0; i < instance.getBusCount (isInput); ++i)
    {
        const auto* bus = instance.getBus (isInput, i);
        out << "bus " << (isInput ? "input " : "output ") << i
            << " name=" << bus->getName()
            << " layout=" << bus->getCurrentLayout().getSpeakerArrangementAsString()
            << " channels=" << bus->getNumberOfChannels()
            << " enabled=" << (bus->isEnabled() ? "yes" : "no") << "\n";
    }
}

// Tries each input set with each output set, 5 x 5 = 25 lines, without applying a layout. Each
// candidate has exactly one input and one output bus, and JUCE refuses a layout whose bus counts
// differ from the plug-in's, so a plug-in with a side-chain input reads "refused" throughout.
void printLayouts (juce::AudioPluginInstance& instance, juce::OutputStream& out)
{
    for (const auto& input : layoutsToTry())
    {
        for (const auto& output : layoutsToTry())
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (input.set);
            layout.outputBuses.add (output.set);

            out << "layout " << input.name << ">" << output.name << ": "
                << (instance.checkBusesLayoutSupported (layout) ? "accepted" : "refused") << "\n";
        }
    }
}
} // namespace

void printParameters (juce::AudioPluginInstance& instance, juce::OutputStream& out)
{
    const auto& parameters = instance.getParameters();

    for (int i = 0; i < parameters.size(); ++i)
    {
        auto* parameter = parameters[i];
        // Only hosted parameters carry an ID, so the cast may give null; the line is then still
        // printed, with an empty id.
        const auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);

        // Default and value are normalised, 0 to 1, so halfway prints as 0.500000.
        out << "param " << i
            << " id=" << (hosted != nullptr ? hosted->getParameterID() : juce::String())
            << " name=" << parameter->getName (1024)
            << " default=" << juce::String (parameter->getDefaultValue(), 6)
            << " value=" << juce::String (parameter->getValue(), 6)
            << " text=" << parameter->getCurrentValueAsText() << "\n";
    }
}

void printPluginReport (LoadedPlugin& plugin, juce::OutputStream& out)
{
    // The instance must not be null here; nothing below checks it.
    auto& instance = *plugin.instance;

    out << "name: " << plugin.description.name << "\n"
        << "vendor: " << plugin.description.manufacturerName << "\n"
        << "version: " << plugin.description.version << "\n"
        << "category: " << plugin.description.category << "\n"
        << "is instrument: " << (plugin.description.isInstrument ? "yes" : "no") << "\n"
        << "accepts midi: " << (instance.acceptsMidi() ? "yes" : "no") << "\n"
        << "produces midi: " << (instance.producesMidi() ? "yes" : "no") << "\n"
        << "latency: " << instance.getLatencySamples() << "\n"
        << "tail seconds: " << instance.getTailLengthSeconds() << "\n"
        << "programs: " << instance.getNumPrograms() << "\n"
        << "has editor: " << (instance.hasEditor() ? "yes" : "no") << "\n";

    printBuses (instance, true, out);
    printBuses (instance, false, out);
    printLayouts (instance, out);
    printParameters (instance, out);
}
