#include "tests/StateBlockText.h"

namespace StateBlockText
{
juce::String entries (const juce::String& deHarsh, const juce::String& deBrevy)
{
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
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    return out.getMemoryBlock();
}
} // namespace StateBlockText
