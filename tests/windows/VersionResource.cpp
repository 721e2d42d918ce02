/*
 * Decodes the raw bytes in two stages. Reader first turns them into a tree of Nodes by recursion,
 * holding each node within its parent's end. VersionResource::parse then walks that tree and
 * copies out the fixed info, the strings and the translation pairs. A check that does not hold
 * throws through fail, so the caller gets either a whole result or an exception.
 */
#include "tests/windows/VersionResource.h"

namespace
{
// A node of this type gives its value length in 16-bit units instead of bytes.
constexpr juce::uint16 textValueType = 1;
constexpr size_t headerSize = 6;
constexpr size_t fixedInfoSize = 13 * sizeof (juce::uint32);

[[noreturn]] void fail (const juce::String& reason)
{
    throw std::runtime_error (("malformed version resource: " + reason).toStdString());
}

/** One node of the resource's tree: wLength, wValueLength, wType, szKey, Value, Children. */
struct Node
{
    juce::String key;
    juce::uint16 type = 0;
    // Raw bytes as stored; for a text node these are still little-endian 16-bit units.
    juce::MemoryBlock value;
    std::vector<Node> children;

    /** The text of a text value, up to its terminating zero. */
    juce::String text() const
    {
        const auto* data = static_cast<const juce::uint8*> (value.getData());
        juce::String result;

        // Needs two bytes for each unit, so an empty value gives an empty string and an odd last
        // byte is not read.
        for (size_t i = 0; i + 1 < value.getSize(); i += 2)
        {
            const auto unit = (juce::juce_wchar) (data[i] | (data[i + 1] << 8));

            if (unit == 0)
                break;

            result += juce::String::charToString (unit);
        }

        return result;
    }
};

// Borrows the bytes without copying them, so the memory block must outlive the reader. Offsets
// count from the start of the block, and so does the alignment.
class Reader
{
public:
    explicit Reader (const juce::MemoryBlock& raw)
        : bytes (static_cast<const juce::uint8*> (raw.getData())), size (raw.getSize())
    {
    }

    // Reads the node at offset with all its descendants, then moves offset to where the next
    // sibling would start. That position may lie up to three bytes past limit, which simply ends
    // the caller's loop.
    Node readNode (size_t& offset, size_t limit) const
    {
        const auto start = offset;

        // word does no bounds check of its own, so the header must be known to fit before it is
        // read.
        if (start + headerSize > limit)
            fail ("node header past its parent's end");

        const auto length = word (start);
        const auto valueLength = word (start + 2);
        const auto end = start + length;

        // With the end inside the parent, the later checks against end also keep their reads
        // inside the block.
        if (length < headerSize || end > limit)
            fail ("node length " + juce::String (length) + " at " + juce::String (start));

        Node node;
        node.type = word (start + 4);

        auto position = start + headerSize;
        juce::String key;

        for (;; position += 2)
        {
            if (position + 2 > end)
                fail ("unterminated key at " + juce::String (start));

            if (const auto unit = word (position); unit != 0)
                key += juce::String::charToString ((juce::juce_wchar) unit);
            else
                break;
        }

        node.key = key;
        // Skips the key's terminating zero and then the padding. For a root at 0 with the key
        // "VS_VERSION_INFO", the terminator ends at 38 and the value starts at 40.
        position = aligned (position + 2);

        // The text "1.0.0" with its terminator has a value length of 6, which is 12 bytes.
        const auto valueBytes = node.type == textValueType ? size_t (valueLength) * 2 : size_t (valueLength);

        if (position + valueBytes > end)
            fail ("value of " + key + " past its node's end");

        node.value.append (bytes + position, valueBytes);
        position = aligned (position + valueBytes);

        // Whatever follows the value is children; each call moves position past the child it read.
        while (position < end)
            node.children.push_back (readNode (position, end));

        // A node's length leaves out the padding after it, so the step to the next sibling must
        // round up.
        offset = aligned (end);
        return node;
    }

    size_t getSize() const noexcept { return size; }

private:
    juce::uint16 word (size_t offset) const
    {
        return (juce::uint16) (bytes[offset] | (bytes[offset + 1] << 8));
    }

    static size_t aligned (size_t offset)
    {
        // Rounds up to a multiple of four: 38 gives 40, and 40 stays 40.
        return (offset + 3) & ~size_t (3);
    }

    const juce::uint8* bytes;
    size_t size;
};

VersionResource::FixedInfo readFixedInfo (const juce::MemoryBlock& value)
{
    // The size must be exactly 52 bytes, as the copy below fills all 13 fields.
    if (value.getSize() != fixedInfoSize)
        fail ("VS_FIXEDFILEINFO of " + juce::String ((int) value.getSize()) + " bytes");

    std::array<juce::uint32, 13> fields {};
    std::memcpy (fields.data(), value.getData(), fixedInfoSize);

    for (auto& field : fields)
        field = juce::ByteOrder::swapIfBigEndian (field);

    // The values are assigned by position, so this order must match the order of the members in
    // FixedInfo.
    return { fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6],
             fields[7], fields[8], fields[9], fields[10], fields[11], fields[12] };
}
} // namespace

VersionResource VersionResource::parse (const juce::MemoryBlock& raw)
{
    const Reader reader (raw);
    size_t offset = 0;
    const auto root = reader.readNode (offset, reader.getSize());

    VersionResource resource;
    resource.rootKey = root.key;
    resource.fixed = readFixedInfo (root.value);

    for (const auto& block : root.children)
    {
        resource.blocks.add (block.key);

        if (block.key == "StringFileInfo")
        {
            for (const auto& table : block.children)
            {
                // Creates the table even if it holds no strings, so an empty table still shows in
                // the result.
                auto& strings = resource.stringTables[table.key];

                for (const auto& entry : table.children)
                {
                    if (entry.type != textValueType)
                        fail ("string " + entry.key + " is not text");

                    strings[entry.key] = entry.text();
                }
            }
        }
        else if (block.key == "VarFileInfo")
        {
            for (const auto& variable : block.children)
            {
                // Whole groups of four bytes keep the reads up to pairs[i + 3] inside the value.
                if (variable.key != "Translation" || variable.value.getSize() % 4 != 0)
                    fail ("VarFileInfo entry " + variable.key);

                const auto* pairs = static_cast<const juce::uint8*> (variable.value.getData());

                // The bytes 09 04 E4 04 give the pair 0x0409, 0x04E4.
                for (size_t i = 0; i < variable.value.getSize(); i += 4)
                    resource.translations.emplace_back ((juce::uint16) (pairs[i] | (pairs[i + 1] << 8)),
                                                        (juce::uint16) (pairs[i + 2] | (pairs[i + 3] << 8)));
            }
        }
    }

    return resource;
}
