/*
 * Cuts a chunk by two lengths read from opposite ends: the block's from its header, the tree's
 * from just before the closing identifier. split checks that together they account for the chunk's
 * size, and text reads the block it cut out.
 */
#include "tests/ComponentChunk.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{
constexpr size_t trailerPadding = 8;
constexpr size_t trailerCountSize = 8;
} // namespace

ComponentChunk ComponentChunk::split (const juce::MemoryBlock& chunk)
{
    const auto* bytes = static_cast<const char*> (chunk.getData());
    const auto identifierSize = std::strlen (trailerIdentifier);
    const auto minimumSize = blockHeaderSize + 1 + trailerPadding + trailerCountSize + identifierSize;

    // The minimum is 8 + 1 + 8 + 8 + 15 = 40 bytes; with fewer, the reads counted back from the
    // end could start before the data.
    if (chunk.getSize() < minimumSize)
    {
        ADD_FAILURE() << "chunk of " << chunk.getSize() << " bytes is too short";
        return {};
    }

    // The block says how long it is; everything after it must be the trailer.
    const auto blockSize = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4) + blockHeaderSize + 1;
    const auto treeSize = (size_t) juce::ByteOrder::littleEndianInt64 (bytes + chunk.getSize() - identifierSize - trailerCountSize);

    EXPECT_EQ (juce::String (juce::CharPointer_UTF8 (bytes + chunk.getSize() - identifierSize), identifierSize), trailerIdentifier);
    EXPECT_EQ (blockSize + trailerPadding + treeSize + trailerCountSize + identifierSize, chunk.getSize());

    // The expectations above record a failure but do not stop, so a block length that is too large
    // has to end the function before the reads below.
    if (blockSize + trailerPadding > chunk.getSize())
        return {};

    for (size_t i = 0; i < trailerPadding; ++i)
        EXPECT_EQ (bytes[blockSize + i], 0) << "padding byte " << i;

    return { juce::MemoryBlock (bytes, blockSize),
             juce::ValueTree::readFromData (bytes + blockSize + trailerPadding, juce::jmin (treeSize, chunk.getSize() - blockSize - trailerPadding)) };
}

juce::String ComponentChunk::text() const
{
    if (block.getSize() <= blockHeaderSize)
        return {};

    // The 1 is the closing zero: a 14-byte block holds 5 bytes of text.
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + blockHeaderSize, (int) (block.getSize() - blockHeaderSize - 1));
}
