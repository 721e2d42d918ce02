#pragma once

#include "host/HostCommandLine.h"

#include <juce_core/juce_core.h>

/** Renders the input WAV (or the demo signal) through the plug-in into a 32-bit float WAV, block by
    block as a DAW's offline bounce does: each block is read, processed and written before the next,
    so a long file takes no more memory than a short one. Parameter changes land on block
    boundaries at their sample positions. The output file appears only once it is complete. */
void renderThroughPlugin (const HostCommand& command, juce::OutputStream& log);
