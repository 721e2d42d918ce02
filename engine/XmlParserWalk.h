#pragma once

#include <juce_core/juce_core.h>

/** Follows the framework's XML parser (juce::XmlDocument of JUCE 7.0.5) over a text step for step,
    reading each character as it does but building nothing, to learn before the text is parsed
    whether the parse would end well. Comments, CDATA sections, processing instructions, quoted
    values and references are thereby told apart exactly where the parser tells them apart. */
namespace XmlParserWalk
{
/** True when the parser would read the text to a root element without error and without harm.
    False when it would stop with an error (nothing would load then anyway) or come to harm:
    - a document type declaration, which it only reads ahead of the root element, and whose
      entities it expands without bound, recursively;
    - elements nested more than maximumDepth deep: it recurses once per level, as do the trees
      made from its result, so deep nesting exhausts the stack;
    - element content that the parser reads as text but that ends where it began, which it then
      reads again for ever: a processing instruction followed by text;
    - a hexadecimal character reference whose digits run to the end of the text: the parser steps
      over the character that ends them, unseen, so past the text's end;
    - a reference in element content whose name begins with '<' and goes on: the parser reads it
      again as markup, from a copy that ends where the name does, where such a hexadecimal
      reference always ends.
    The text must be well-formed UTF-8, as the parser's stepping needs. */
bool parsesSafely (const juce::String& text, int maximumDepth);
} // namespace XmlParserWalk
