#include "engine/XmlParserWalk.h"

namespace
{
using Pointer = juce::String::CharPointerType;

// The characters the parser takes into element and attribute names: ASCII letters and digits, four
// marks, and above U+009F whatever the C library calls a letter or digit.
bool isNameCharacter (juce::juce_wchar c)
{
    const auto isMark = c == '_' || c == '-' || c == ':' || c == '.';

    if (c < 0x80)
        return isMark || juce::CharacterFunctions::isLetterOrDigit ((char) c);

    return c >= 0xa0 && juce::CharacterFunctions::isLetterOrDigit (c);
}

Pointer endOfName (Pointer p)
{
    while (isNameCharacter (*p))
        ++p;

    return p;
}

/** One walk over one text. Each function named after one of the parser's follows it, keeps the
    parser's position and end-of-data flag as it would, and returns false where the parse would stop
    with an error or come to harm; readCharacterBlock follows the parser's reading of text. */
class Walk
{
public:
    Walk (Pointer text, int maximumDepthToAllow) : input (text), maximumDepth (maximumDepthToAllow) {}

    bool parseDocumentElement()
    {
        if (input.isEmpty())
            return false;

        skipNextWhiteSpace();

        // Skipping stops at an XML declaration only when it ran out of data, in an unclosed comment
        // or instruction: the parse then yields nothing.
        if (juce::CharacterFunctions::compareUpTo (input, juce::CharPointer_ASCII ("<?xml"), 5) == 0)
            return false;

        // The only place where the parser reads a document type declaration.
        if (juce::CharacterFunctions::compareUpTo (input, juce::CharPointer_ASCII ("<!DOCTYPE"), 9) == 0)
            return false;

        return readNextElement (0);
    }

private:
    juce::juce_wchar readNextChar()
    {
        const auto c = input.getAndAdvance();

        if (c == 0)
        {
            outOfData = true;
            --input;
        }

        return c;
    }

    // Skips white space, comments and processing instructions.
    void skipNextWhiteSpace()
    {
        for (;;)
        {
            input.incrementToEndOfWhitespace();

            if (input.isEmpty())
            {
                outOfData = true;
                return;
            }

            if (*input != '<')
                return;

            if (input[1] == '!' && input[2] == '-' && input[3] == '-')
            {
                input += 4;

                if (! skipPast ("-->"))
                    return;
            }
            else if (input[1] == '?')
            {
                input += 2;

                if (! skipPast ("?>"))
                    return;
            }
            else
            {
                return;
            }
        }
    }

    // Moves past the next occurrence of the marker, or marks the data as ended when there is none.
    bool skipPast (const char* marker)
    {
        const auto index = input.indexOf (juce::CharPointer_ASCII (marker));

        if (index < 0)
        {
            outOfData = true;
            return false;
        }

        input += index + (int) std::strlen (marker);
        return true;
    }

    bool readNextElement (int depth)
    {
        skipNextWhiteSpace();

        // No element where one must begin: the root's absence loads nothing, and inside an element
        // the parser only comes here at a '<'.
        if (outOfData || *input != '<')
            return false;

        ++input;
        auto endOfToken = endOfName (input);

        if (endOfToken == input)
        {
            skipNextWhiteSpace();
            endOfToken = endOfName (input);

            if (endOfToken == input)
                return false;
        }

        input = endOfToken;

        for (;;)
        {
            skipNextWhiteSpace();
            const auto c = *input;

            if (c == '/' && input[1] == '>')
            {
                input += 2;
                return true;
            }

            if (c == '>')
            {
                ++input;
                return readChildElements (depth + 1);
            }

            // Any other character ends the element with an error, unless the data has run out.
            if (! isNameCharacter (c))
                return outOfData;

            input = endOfName (input);
            skipNextWhiteSpace();

            if (readNextChar() != '=')
                return false;

            skipNextWhiteSpace();

            // An unquoted value ends the element, without an error.
            if (*input != '"' && *input != '\'')
                return true;

            if (! readQuotedString())
                return false;
        }
    }

    bool readQuotedString()
    {
        const auto quote = readNextChar();

        while (! outOfData)
        {
            const auto c = readNextChar();

            if (c == quote)
                break;

            --input;

            if (c == '&')
            {
                auto expandsToMarkup = false;

                if (! readEntity (expandsToMarkup))
                    return false;

                continue;
            }

            for (;;)
            {
                const auto character = *input;

                if (character == quote)
                {
                    ++input;
                    return true;
                }

                if (character == '&')
                    break;

                if (character == 0)
                    return false;

                ++input;
            }
        }

        return true;
    }

    bool readChildElements (int depth)
    {
        if (depth > maximumDepth)
            return false;

        for (;;)
        {
            const auto preWhitespaceInput = input;
            skipNextWhiteSpace();

            if (outOfData)
                return false;

            if (*input == '<')
            {
                if (input[1] == '/')
                {
                    const auto closeTag = input.indexOf ((juce::juce_wchar) '>');

                    if (closeTag >= 0)
                        input += closeTag + 1;

                    return true;
                }

                if (input[1] == '!' && juce::CharacterFunctions::compareUpTo (input + 2, juce::CharPointer_ASCII ("[CDATA["), 7) == 0)
                {
                    input += 9;

                    if (! skipPast ("]]>"))
                        return false;
                }
                else if (! readNextElement (depth))
                {
                    return false;
                }
            }
            else
            {
                // The parser reads text from before the white space it skipped, and stops at the
                // first '<' that does not open a comment. When that '<' opens the processing
                // instruction it skipped, nothing was read, and the parser would loop for ever.
                input = preWhitespaceInput;

                if (! readCharacterBlock() || input == preWhitespaceInput)
                    return false;
            }
        }
    }

    bool readCharacterBlock()
    {
        for (;;)
        {
            const auto c = *input;

            if (c == '<')
            {
                if (! (input[1] == '!' && input[2] == '-' && input[3] == '-'))
                    return true;

                input += 4;

                if (! skipPast ("-->"))
                    return false;
            }
            else if (c == 0)
            {
                return false;
            }
            else if (c == '&')
            {
                auto expandsToMarkup = false;

                if (! readEntity (expandsToMarkup) || expandsToMarkup)
                    return false;
            }
            else
            {
                while (*input != '<' && *input != '&' && *input != 0)
                    ++input;
            }
        }
    }

    // Returns false where the parser would step past the end of the text. Tells whether the
    // reference expands to text that begins with '<' and goes on, which element content parses
    // again as markup; with no document type declaration a reference expands to its own name.
    bool readEntity (bool& expandsToMarkup)
    {
        ++input;

        for (const auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            const auto length = (int) std::strlen (name);

            if (input.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (name), length) == 0)
            {
                input += length;
                return true;
            }
        }

        if (*input == '#')
        {
            ++input;

            if (*input == 'x' || *input == 'X')
            {
                ++input;

                for (int numChars = 0; *input != ';'; ++input)
                    if (juce::CharacterFunctions::getHexDigitValue (*input) < 0 || ++numChars > 8)
                        break;

                // The parser steps over whatever ended the digits.
                if (*input == 0)
                    return false;

                ++input;
            }
            else if (*input >= '0' && *input <= '9')
            {
                for (int numChars = 0; *input != ';'; ++input)
                {
                    if (*input == 0)
                        return true;

                    if (++numChars > 12)
                        break;
                }

                ++input;
            }

            return true;
        }

        const auto closingSemiColon = input.indexOf ((juce::juce_wchar) ';');

        if (closingSemiColon < 0)
        {
            outOfData = true;
            return true;
        }

        expandsToMarkup = *input == '<' && closingSemiColon > 1;
        input += closingSemiColon + 1;
        return true;
    }

    Pointer input;
    const int maximumDepth;
    bool outOfData = false;
};
} // namespace

bool XmlParserWalk::parsesSafely (const juce::String& text, int maximumDepth)
{
    return Walk (text.getCharPointer(), maximumDepth).parseDocumentElement();
}
