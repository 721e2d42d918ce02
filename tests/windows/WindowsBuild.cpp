/*
 * Finds the Windows build through paths fixed at compile time and runs its host under wine with a
 * time limit, so that its output can be compared directly with the Linux host's.
 */
#include "tests/windows/WindowsBuild.h"

namespace
{
// Wine starts in well under ten seconds even on a busy machine; a host that runs this long hangs.
constexpr int hostTimeoutSeconds = 120;

HostRun withUnixLineEnds (HostRun run)
{
    run.output = run.output.removeCharacters ("\r");
    run.errors = run.errors.removeCharacters ("\r");
    return run;
}
} // namespace

juce::File windowsBundle()
{
    return juce::File (BREVIMO_WINDOWS_BUNDLE_PATH);
}

juce::File windowsModuleBinary()
{
    return windowsBundle().getChildFile ("Contents/x86_64-win/Brevimo Tesk.vst3");
}

juce::File windowsHost()
{
    return juce::File (BREVIMO_WINDOWS_HOST_PATH);
}

juce::String windowsPath (const juce::File& file)
{
    // The path /tmp/a.vst3 becomes Z:\tmp\a.vst3.
    return "Z:" + file.getFullPathName().replaceCharacter ('/', '\\');
}

HostRun runWindowsHost (const juce::StringArray& arguments)
{
    // The order matters: env takes the leading assignments, then starts timeout, which starts
    // wine. The caller's arguments go last so that they reach the host.
    juce::StringArray command { "WINEPREFIX=" BREVIMO_WINE_PREFIX, "WINEDEBUG=-all",
                                "timeout", juce::String (hostTimeoutSeconds),
                                "wine", windowsHost().getFullPathName() };
    command.addArray (arguments);
    return withUnixLineEnds (runProgram ("env", command));
}
