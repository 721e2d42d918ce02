#pragma once

#include <juce_core/juce_core.h>

/** Opens the bundle's module directly and prints its factory information and every class entry,
    in the 8-bit, extended and UTF-16 forms the SDK defines. Throws HostError when it cannot. */
void printFactoryReport (const juce::File& bundle, juce::OutputStream& out);
