/*
 * Saves plugin state through a host process on Linux and on Windows, then loads each saved file on
 * both systems, giving four combinations. Each load must report the same parameter values,
 * compared as text taken from the host's output. The two state files stay in one scratch folder
 * for the whole test, because the last step compares their bytes.
 */
#include "tests/windows/WindowsBuild.h"

#include <gtest/gtest.h>

namespace
{
juce::StringArray parameterLines (const HostRun& run)
{
    juce::StringArray found;

    // Whatever precedes " name=" is dropped, so "param 0 name=X value=1" would yield "X value=1".
    // Other output lines are ignored.
    for (const auto& line : run.outputLines())
        if (line.startsWith ("param "))
            found.add (line.fromFirstOccurrenceOf (" name=", false, false));

    return found;
}

/** Saves the state of a fresh instance with the amounts set, on one system or the other. */
HostRun saveState (bool onWindows, const juce::File& stateFile, const juce::StringArray& assignments)
{
    juce::StringArray command = onWindows ? juce::StringArray { "save-state", windowsPath (windowsBundle()), "--out", windowsPath (stateFile) }
                                          : juce::StringArray { "save-state", builtBundle().getFullPathName(), "--out", stateFile.getFullPathName() };
    command.addArray (assignments);
    return onWindows ? runWindowsHost (command) : runHost (command);
}

HostRun loadState (bool onWindows, const juce::File& stateFile)
{
    return onWindows ? runWindowsHost ({ "load-state", windowsPath (windowsBundle()), "--in", windowsPath (stateFile) })
                     : runHost ({ "load-state", builtBundle().getFullPathName(), "--in", stateFile.getFullPathName() });
}

// The result also forms the state file names, which the end of the test spells out literally, so
// change both together.
const char* systemName (bool onWindows)
{
    return onWindows ? "Windows" : "Linux";
}
} // namespace

TEST (WindowsState, StateSavedOnEitherSystemRestoresIntoAFreshInstanceOnBoth)
{
    const ScratchFolder scratch;
    const juce::StringArray assignments { "--set", "DeHarsh=37.5", "--set", "DeBrevy=100" };
    // Order matters, since the lists are compared as joined text. An amount of 37.5 reads back as
    // the normalised value 0.375; Bypass is never assigned and must stay at its default.
    const juce::StringArray restored {
        "DeHarsh default=0.000000 value=0.375000 text=37.50",
        "DeBrevy default=0.000000 value=1.000000 text=100.00",
        "Bypass default=0.000000 value=0.000000 text=Off",
    };

    for (const auto savedOnWindows : { false, true })
    {
        const auto stateFile = scratch.file (juce::String (systemName (savedOnWindows)) + ".state");
        const auto saved = saveState (savedOnWindows, stateFile, assignments);
        // A failed save ends the test here, as there would be nothing valid to load.
        ASSERT_EQ (saved.exitCode, 0) << saved.errors;

        for (const auto loadedOnWindows : { false, true })
        {
            SCOPED_TRACE (juce::String ("saved on ") + systemName (savedOnWindows) + ", loaded on " + systemName (loadedOnWindows));
            const auto loaded = loadState (loadedOnWindows, stateFile);
            ASSERT_EQ (loaded.exitCode, 0) << loaded.errors;
            EXPECT_EQ (parameterLines (loaded).joinIntoString ("\n"), restored.joinIntoString ("\n"));
        }
    }

    // Matching restored values would not reveal differing bytes, so the raw blocks are compared
    // too.
    juce::MemoryBlock linuxState, windowsState;
    ASSERT_TRUE (scratch.file ("Linux.state").loadFileAsData (linuxState));
    ASSERT_TRUE (scratch.file ("Windows.state").loadFileAsData (windowsState));
    EXPECT_EQ (windowsState.toBase64Encoding(), linuxState.toBase64Encoding()) << "the two modules write different state blocks for the same values";
}
