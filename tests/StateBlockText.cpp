/*
 * Builds the texts and blocks that the state tests share: entries go into a document, and a
 * document into a block of magic, length, text and closing zero. A list of ready texts comes with
 * the values that loading each must give.
 */
#include "tests/StateBlockText.h"

namespace StateBlockText
{
juce::String entries (const juce::String& deHarsh, const juce::String& deBrevy)
{
    // The values go in unescaped and unchecked, so a caller can pass forms such as nan or
    // 1e-99999.
    return "<PARAM id=\"DeHarsh\" value=\"" + deHarsh + "\"/><PARAM id=\"DeBrevy\" value=\"" + deBrevy + "\"/>";
}

juce::String document (const juce::String& root, const juce::String& children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + root + ">" + children + "</" + root + ">";
}

juce::MemoryBlock block (const juce::String& text)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    // The length counts the text's bytes without the closing zero written below.
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    return out.getMemoryBlock();
}

std::vector<MeantText> textsLoadedAsMeant()
{
    const auto before37And100 = [] (const juce::String& markup) { return document ("BrevimoTesk", markup + entries ("37.5", "100.0")); };
    const auto deHarshValue = [] (const juce::String& value) { return document ("BrevimoTesk", entries (value, "25.0")); };

    // The huge exponents catch a reader that cuts them to 32 bits: 4294967295 is 2^32 - 1 and
    // would become -1, turning 1e-4294967295 into 1e1, or 10, where 0 is meant. 1e4294967298 must
    // end at the upper limit, 100.
    return {
        { "an instruction before the entries", before37And100 ("<?keep this?>"), 37.5f, 100.0f },
        { "a comment holding a document type marker before the entries", before37And100 ("<!-- see <!DOCTYPE -->"), 37.5f, 100.0f },
        { "a CDATA section holding '&<' before the entries", before37And100 ("<![CDATA[a &< b]]>"), 37.5f, 100.0f },
        { "1100 siblings after the entries", document ("BrevimoTesk", entries ("37.5", "100.0") + juce::String::repeatedString ("<X/>", 1100)), 37.5f, 100.0f },
        { "a foreign root with 5000 other entries before the two",
          document ("Foreign", juce::String::repeatedString ("<PARAM id=\"Other\" value=\"1\"/>", 5000) + entries ("37.5", "100.0")),
          37.5f,
          100.0f },
        { "value 1e-4294967295, its exponent beyond an int", deHarshValue ("1e-4294967295"), 0.0f, 25.0f },
        { "value 2e-4294967286, its exponent beyond an int", deHarshValue ("2e-4294967286"), 0.0f, 25.0f },
        { "value 1e4294967298, its exponent beyond an int", deHarshValue ("1e4294967298"), 100.0f, 25.0f },
        { "value 1e-99999", deHarshValue ("1e-99999"), 0.0f, 25.0f },
        { "value 5e1", deHarshValue ("5e1"), 50.0f, 25.0f },
    };
}
} // namespace StateBlockText
