#include "engine/StateBlockScreening.h"
#include "engine/XmlParserWalk.h"

namespace
{
// "VC2!" read as a little-endian integer: the framework's mark for an XML state block.
constexpr juce::uint32 xmlBlockMagic = 0x21324356;
constexpr int headerSize = 8;

// UTF-8 as Unicode defines it well-formed: every sequence complete, no overlong forms, surrogates
// or code points above U+10FFFF. The framework's own check lets the last three through, and its
// strings then copy such names by a byte count that differs from the bytes they hold.
bool isWellFormedUtf8 (const char* text, int length)
{
    for (int i = 0; i < length;)
    {
        const auto lead = (juce::uint8) text[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        auto continuationBytes = 0;
        juce::uint8 lowestSecond = 0x80;
        juce::uint8 highestSecond = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)
            continuationBytes = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
            continuationBytes = 2;
        else if (lead >= 0xf0 && lead <= 0xf4)
            continuationBytes = 3;
        else
            return false;

        if (lead == 0xe0)
            lowestSecond = 0xa0;
        else if (lead == 0xed)
            highestSecond = 0x9f;
        else if (lead == 0xf0)
            lowestSecond = 0x90;
        else if (lead == 0xf4)
            highestSecond = 0x8f;

        if (length - i <= continuationBytes)
            return false;

        for (int k = 1; k <= continuationBytes; ++k)
        {
            const auto byte = (juce::uint8) text[i + k];

            if (byte < (k == 1 ? lowestSecond : 0x80) || byte > (k == 1 ? highestSecond : 0xbf))
                return false;
        }

        i += continuationBytes + 1;
    }

    return true;
}

// The framework's tree reads a "base64:" attribute as binary data: a byte count, a '.', and six
// bits per character after it.
const juce::String binaryAttributePrefix { "base64:" };
constexpr int maximumByteCountDigits = 9;
constexpr juce::int64 bitsPerByte = 8;
constexpr juce::int64 bitsPerCharacter = 6;

// Reads the byte count as the framework does (leading white space, an optional '-', the digits up
// to the first other character), without its overflow.
bool statesUnfillableByteCount (const juce::String& value)
{
    const auto dot = value.indexOfChar ('.');

    if (dot < 0)
        return false;

    auto count = value.substring (0, dot).trimStart();
    const auto negative = count.startsWithChar ('-');
    const auto digits = count.substring (negative ? 1 : 0).initialSectionContainingOnly ("0123456789").trimCharactersAtStart ("0");

    if (digits.isEmpty())
        return false;

    if (negative || digits.length() > maximumByteCountDigits)
        return true;

    const auto dataCharacters = (juce::int64) (value.length() - dot - 1);
    return digits.getLargeIntValue() * bitsPerByte > dataCharacters * bitsPerCharacter;
}

bool elementHasUnsafeAttributes (const juce::XmlElement& element)
{
    juce::StringArray names;

    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto name = element.getAttributeName (i);
        names.add (name);

        if (name.startsWith (binaryAttributePrefix) && statesUnfillableByteCount (element.getAttributeValue (i)))
            return true;
    }

    names.sort (false);

    for (int i = 1; i < names.size(); ++i)
        if (names[i] == names[i - 1])
            return true;

    return false;
}
} // namespace

bool StateBlockScreening::hasUnsafeText (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= headerSize)
        return false;

    if (data == nullptr)
        return true;

    if (juce::ByteOrder::littleEndianInt (data) != xmlBlockMagic)
        return false;

    const auto storedLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (storedLength <= 0)
        return false;

    const auto* text = static_cast<const char*> (data) + headerSize;
    const auto available = juce::jmin (sizeInBytes - headerSize, storedLength);

    // The text ends early at a zero byte, as the framework reads it.
    auto length = 0;

    while (length < available && text[length] != 0)
        ++length;

    if (! isWellFormedUtf8 (text, length))
        return true;

    return ! XmlParserWalk::parsesSafely (juce::String::fromUTF8 (text, length), maximumDepth);
}

bool StateBlockScreening::hasUnsafeAttributes (const juce::XmlElement& root)
{
    std::vector<const juce::XmlElement*> pending { &root };

    while (! pending.empty())
    {
        const auto* element = pending.back();
        pending.pop_back();

        if (elementHasUnsafeAttributes (*element))
            return true;

        for (const auto* child : element->getChildIterator())
            pending.push_back (child);
    }

    return false;
}
