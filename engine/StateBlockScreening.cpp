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

    if (! juce::CharPointer_UTF8::isValidString (text, length))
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

bool StateBlockScreening::repeatsAnAttribute (const juce::XmlElement& root)
{
    std::vector<const juce::XmlElement*> pending { &root };

    while (! pending.empty())
    {
        const auto* element = pending.back();
        pending.pop_back();

        juce::StringArray names;

        for (int i = 0; i < element->getNumAttributes(); ++i)
            names.add (element->getAttributeName (i));

        names.sort (false);

        for (int i = 1; i < names.size(); ++i)
            if (names[i] == names[i - 1])
                return true;

        for (const auto* child : element->getChildIterator())
            pending.push_back (child);
    }

    return false;
}
