#include "tests/ComponentChunk.h"
#include "tests/RawVst3Host.h"
#include "tests/StateBlockText.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
using StateBlockText::block;
using StateBlockText::document;
using StateBlockText::entries;

/** The value of the parameter's last entry in a saved text, as a host reading it back takes it;
    NaN where there is none. */
float savedValue (const juce::XmlElement& root, const char* id)
{
    auto value = std::numeric_limits<float>::quiet_NaN();

    for (const auto* child : root.getChildIterator())
        if (child->getStringAttribute ("id") == id)
            value = (float) child->getDoubleAttribute ("value", value);

    return value;
}
} // namespace

TEST (RawVst3State, BlocksSetOnTheBareComponentLoadAsTheirTextMeansAndDangerousOnesChangeNothing)
{
    RawVst3Host host (juce::File (BREVIMO_PLUGIN_BINARY));
    ASSERT_EQ (host.problem(), "");

    // Every case starts from a session whose values differ from all that a case may load.
    const auto earlier = block (document ("BrevimoTesk", entries ("12.5", "62.5")));
    const auto unchanged = std::make_pair (12.5f, 62.5f);

    struct Case
    {
        juce::String name;
        juce::MemoryBlock chunk;
        std::pair<float, float> after;
    };

    std::vector<Case> cases;

    for (const auto& meant : StateBlockText::textsLoadedAsMeant())
        cases.push_back ({ meant.name, block (meant.text), { meant.deHarsh, meant.deBrevy } });

    cases.insert (cases.end(), {
        // The framework's parser would expand the entity, or descend into the elements, until the stack runs out.
        { "a document type whose entity refers to itself",
          block ("<!DOCTYPE r [<!ENTITY a \"x&a;\">]><r v=\"&a;\">" + entries ("37.5", "100.0") + "</r>"),
          unchanged },
        { "elements nested 30000 deep",
          block (document ("BrevimoTesk", entries ("37.5", "100.0") + juce::String::repeatedString ("<a>", 30000) + juce::String::repeatedString ("</a>", 30000))),
          unchanged },
    });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        const auto component = host.createComponent();
        ASSERT_NE (component, nullptr);
        ASSERT_TRUE (component->setState (earlier));

        // The framework's wrapper takes any bytes; what the processor makes of them shows in what it saves.
        EXPECT_TRUE (component->setState (c.chunk));

        const auto parts = ComponentChunk::split (component->getState());
        const auto xml = juce::parseXML (parts.text());
        ASSERT_NE (xml, nullptr) << parts.text();

        EXPECT_FLOAT_EQ (savedValue (*xml, "DeHarsh"), c.after.first) << parts.text();
        EXPECT_FLOAT_EQ (savedValue (*xml, "DeBrevy"), c.after.second) << parts.text();
    }
}
