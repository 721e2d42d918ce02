#pragma once

#include "tests/HostTestSupport.h"

/** The files of the Windows build, and our host for Windows run under wine. */

/** The Windows bundle "Brevimo Tesk.vst3" made by build-windows.sh. */
juce::File windowsBundle();

/** The module inside it, Contents/x86_64-win/Brevimo Tesk.vst3. */
juce::File windowsModuleBinary();

/** brevimo-host.exe, our host built for Windows. */
juce::File windowsHost();

/** A path as programs under wine see it: wine's drive Z: is the root folder. */
juce::String windowsPath (const juce::File& file);

/** Runs brevimo-host.exe under wine with the arguments and waits for it to end, or kills it once
    it has run for hostTimeoutSeconds. Paths in the arguments must be Windows paths (windowsPath);
    the output comes back with Unix line ends. */
HostRun runWindowsHost (const juce::StringArray& arguments);
