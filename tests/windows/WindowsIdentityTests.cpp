#include "tests/windows/WindowsBuild.h"

#include <gtest/gtest.h>

namespace
{
juce::StringArray withOptions (juce::StringArray command, const juce::StringArray& options)
{
    command.addArray (options);
    return command;
}

/** A class ID as the factory report prints it, from the SDK's Linux byte order (each word most
    significant byte first) to the COM order Windows hosts receive (the first three fields least
    significant byte first). */
juce::String inComByteOrder (const juce::String& linuxHex)
{
    const auto byteAt = [&linuxHex] (int index) { return linuxHex.substring (index * 2, index * 2 + 2); };
    juce::String result;

    for (const auto index : { 3, 2, 1, 0, 5, 4, 7, 6 })
        result += byteAt (index);

    return result + linuxHex.substring (16);
}

juce::StringArray classIdsInComByteOrder (const juce::StringArray& lines)
{
    juce::StringArray converted;

    for (const auto& line : lines)
    {
        const auto cid = line.fromFirstOccurrenceOf (" cid=", false, false).upToFirstOccurrenceOf (" ", false, false);
        converted.add (cid.isEmpty() ? line : line.replace (" cid=" + cid + " ", " cid=" + inComByteOrder (cid) + " "));
    }

    return converted;
}
} // namespace

TEST (WindowsIdentity, HostSeesTheSameIdentityBusesLayoutsAndParametersAsOnLinux)
{
    const juce::StringArray noOptions;
    const juce::StringArray amountsSet { "--set", "DeHarsh=37.5", "--set", "DeBrevy=100" };

    for (const auto* options : { &noOptions, &amountsSet })
    {
        SCOPED_TRACE (options->joinIntoString (" "));
        const auto onLinux = runHost (withOptions ({ "info", builtBundle().getFullPathName() }, *options));
        const auto onWindows = runWindowsHost (withOptions ({ "info", windowsPath (windowsBundle()) }, *options));
        ASSERT_EQ (onLinux.exitCode, 0) << onLinux.errors;
        ASSERT_EQ (onWindows.exitCode, 0) << onWindows.errors;

        EXPECT_TRUE (onWindows.outputLines().contains ("name: Brevimo Tesk"));
        EXPECT_EQ (onWindows.output, onLinux.output);
    }
}

TEST (WindowsIdentity, FactoryListsTheLinuxEntriesWithClassIdsInComByteOrder)
{
    const auto onLinux = runHost ({ "factory", builtBundle().getFullPathName() });
    const auto onWindows = runWindowsHost ({ "factory", windowsPath (windowsBundle()) });
    ASSERT_EQ (onLinux.exitCode, 0) << onLinux.errors;
    ASSERT_EQ (onWindows.exitCode, 0) << onWindows.errors;

    EXPECT_EQ (onWindows.outputLines().joinIntoString ("\n"), classIdsInComByteOrder (onLinux.outputLines()).joinIntoString ("\n"));

    // The bytes a Windows host receives: 01 EF CD AB 82 91 EB FA "Manu" "Qmtz" for the component,
    // 01 EF CD AB 34 12 CD AB "Manu" "Qmtz" for the controller.
    EXPECT_TRUE (onWindows.output.contains ("class 0 cid=01EFCDAB8291EBFA4D616E75516D747A "));
    EXPECT_TRUE (onWindows.output.contains ("class 1 cid=01EFCDAB3412CDAB4D616E75516D747A "));
}
