#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The processor's block and the framework's private tree, as cut out of a VST3 component chunk:
    the block, eight zero bytes, a tree of the trailer's type holding the bypass flag, the tree's
    byte count (64-bit little-endian) and the trailer's identifier. */
struct ComponentChunk
{
    static constexpr size_t blockHeaderSize = 8;
    static constexpr const char* trailerIdentifier = "JUCEPrivateData";

    /** Cuts a chunk apart; fails the calling test where it is not of this form. */
    static ComponentChunk split (const juce::MemoryBlock& chunk);

    /** The block's XML text, without its header and closing zero. */
    juce::String text() const;

    juce::MemoryBlock block;
    juce::ValueTree privateData;
};
