/*
 * Runs one host command: the arguments are parsed into a HostCommand, its verb picks the branch,
 * and the process exits with 0 on success or 1 on an exception. The info, save-state and
 * load-state branches load the plug-in here and apply the assignments first; the others pass the
 * command or its bundle on.
 */
#include "host/AtomicFileWriter.h"
#include "host/EditorWindow.h"
#include "host/FactoryReport.h"
#include "host/HostCommandLine.h"
#include "host/OfflineRenderer.h"
#include "host/ParameterSettings.h"
#include "host/PluginReport.h"
#include "host/StateFiles.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Validates the whole list before applying the first assignment, so a bad entry throws before any
// parameter has been set.
LoadedPlugin loadWithAssignments (const HostCommand& command)
{
    auto plugin = loadPlugin (command.bundle, command.sampleRate, command.blockSize);
    validateAssignments (*plugin.instance, command.assignments);

    for (const auto& assignment : command.assignments)
        applyAssignment (*plugin.instance, assignment);

    return plugin;
}

void runCommand (const HostCommand& command, juce::OutputStream& out)
{
    if (command.verb == "factory")
    {
        printFactoryReport (command.bundle, out);
    }
    else if (command.verb == "info")
    {
        auto plugin = loadWithAssignments (command);
        printPluginReport (plugin, out);
    }
    else if (command.verb == "window")
    {
        runEditorWindow (command);
    }
    else if (command.verb == "render")
    {
        renderThroughPlugin (command, out);
    }
    else if (command.verb == "save-state")
    {
        auto plugin = loadWithAssignments (command);
        const auto chunk = getComponentState (*plugin.instance);
        writeFileAtomically (command.outputFile, chunk);
        out << "saved " << countOf ((juce::int64) chunk.getSize(), "byte") << " to " << command.outputFile.getFullPathName() << "\n";
    }
    else if (command.verb == "load-state")
    {
        juce::MemoryBlock chunk;

        // Read before the plug-in is loaded, so an unreadable file fails without instantiating
        // anything.
        if (! command.inputFile.loadFileAsData (chunk))
            throw HostError ("cannot read state file: " + command.inputFile.getFullPathName());

        auto plugin = loadWithAssignments (command);
        setComponentState (*plugin.instance, chunk);
        printParameters (*plugin.instance, out);

        // The state is read back from the plug-in rather than copied from the input, so the file
        // holds what the plug-in made of the chunk.
        if (command.outputFile != juce::File())
            writeFileAtomically (command.outputFile, getComponentState (*plugin.instance));
    }
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    // Handled before parsing, so help is printed even alongside arguments the parser would reject.
    if (arguments.contains ("--help") || arguments.contains ("-h"))
    {
        std::cout << hostUsage();
        return 0;
    }

    // The plug-in's objects live on the message thread, as in any VST3 host.
    juce::ScopedJuceInitialiser_GUI framework;

    try
    {
        // Collects the report in memory, so a command that throws halfway leaves none of this text
        // on stdout.
        juce::MemoryOutputStream out;
        runCommand (parseHostCommandLine (arguments), out);
        std::cout << out.toString() << std::flush;
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "brevimo-host: error: " << error.what() << std::endl;
        return 1;
    }
}
