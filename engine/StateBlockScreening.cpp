#include "engine/StateBlockScreening.h"

namespace
{
// "VC2!" read as a little-endian integer: the framework's mark for an XML state block.
constexpr juce::uint32 xmlBlockMagic = 0x21324356;
constexpr int headerSize = 8;

// The parser only reads a document type declaration written exactly like this.
constexpr char doctypeMarker[] = "<!DOCTYPE";
constexpr int doctypeMarkerLength = (int) sizeof (doctypeMarker) - 1;

char nextCharacter (const char* text, int index, int length)
{
    return index + 1 < length ? text[index + 1] : 0;
}

// A '<' followed by one of these closes a tag or opens a comment, CDATA section or processing
// instruction; the parser makes an element from no other '<'. Counting every other '<', inside
// quoted values and comments too, therefore never counts fewer elements than the parser makes.
bool mayOpenElement (char next)
{
    return next != '/' && next != '!' && next != '?';
}

// The parser steps over the character that ends a hexadecimal character reference without
// looking at it, so digits that run up to the end of the text take it past the end.
bool hexReferenceRunsToEnd (const char* text, int ampersand, int length)
{
    const auto digitsStart = ampersand + 3;

    if (digitsStart > length || text[ampersand + 1] != '#' || (text[ampersand + 2] != 'x' && text[ampersand + 2] != 'X'))
        return false;

    auto end = digitsStart;

    while (end < length && juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (juce::uint8) text[end]) >= 0)
        ++end;

    return end == length;
}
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

    auto elements = 0;

    for (int i = 0; i < length; ++i)
    {
        if (text[i] == '&')
        {
            // A reference whose name begins with '<' is parsed again as markup, from a copy that
            // ends just before its ';': a hexadecimal reference in it then runs to that copy's end.
            if (nextCharacter (text, i, length) == '<' || hexReferenceRunsToEnd (text, i, length))
                return true;

            continue;
        }

        if (text[i] != '<')
            continue;

        if (length - i >= doctypeMarkerLength && std::memcmp (text + i, doctypeMarker, (size_t) doctypeMarkerLength) == 0)
            return true;

        const auto next = nextCharacter (text, i, length);

        // Inside an element the parser skips a processing instruction, then steps back before it
        // to read text, and so loops for ever when no '<' follows. Only the declaration ahead of
        // the first element is taken, where the parser skips such instructions for good.
        if (next == '?' && elements > 0)
            return true;

        if (mayOpenElement (next) && ++elements > maximumElements)
            return true;
    }

    return false;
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
