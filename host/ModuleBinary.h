#pragma once

#include <juce_core/juce_core.h>

/** The module's binary inside a VST3 bundle, for the platform the host is built for:
    Contents/x86_64-linux/NAME.so on Linux, Contents/x86_64-win/NAME.vst3 on Windows.
    Throws HostError when it is missing. */
juce::File findModuleBinary (const juce::File& bundle);
