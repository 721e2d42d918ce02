#pragma once

#include <juce_core/juce_core.h>
#include <vector>

/** Builders of the processor's state block and of the XML text it carries, shared by the tests that
    load blocks in process, through our host and through a bare VST3 component. */
namespace StateBlockText
{
/** The two entries, each value written as given. */
juce::String entries (const juce::String& deHarsh, const juce::String& deBrevy);

/** The XML declaration and a root element around the children. */
juce::String document (const juce::String& root, const juce::String& children);

/** The block in the framework's form around the text: "VC2!", the text's byte count, the text and a
    closing zero. */
juce::MemoryBlock block (const juce::String& text);

/** A text that a host must load as it means, and the values it then holds. */
struct MeantText
{
    const char* name;
    juce::String text;
    float deHarsh;
    float deBrevy;
};

/** Texts whose markup, length or numbers are near what a load must refuse, yet which must load: each
    way of loading a block takes all of them. */
std::vector<MeantText> textsLoadedAsMeant();
} // namespace StateBlockText
