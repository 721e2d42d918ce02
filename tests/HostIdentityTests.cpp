/*
 * Checks what a host can learn about the built plug-in without rendering audio: names, buses,
 * layouts, parameters and factory classes. Each test runs the host program with info or factory
 * and picks its printed lines apart by prefix. The text is compared literally, so a change in the
 * host's output format fails these tests just as a change in the plug-in does.
 */
#include "tests/HostTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Gives the trimmed text after the first colon of the first matching line, so a value may contain
// colons itself. A missing key records a failure as well as returning an empty string; otherwise a
// check for an empty value, such as the factory email, would pass when its line is absent.
juce::String valueAfter (const juce::StringArray& lines, const juce::String& key)
{
    for (const auto& line : lines)
        if (line.startsWith (key + ":"))
            return line.fromFirstOccurrenceOf (":", false, false).trim();

    ADD_FAILURE() << "no line " << key;
    return {};
}

// Keeps the order of the output, so comparing the result with an expected array checks the order
// too.
juce::StringArray linesStartingWith (const juce::StringArray& lines, const juce::String& prefix)
{
    juce::StringArray found;

    for (const auto& line : lines)
        if (line.startsWith (prefix))
            found.add (line);

    return found;
}

juce::String hostParameterId (const juce::String& parameterId)
{
    // Clearing the top bit keeps the id within 0 to 0x7fffffff, the range VST3 leaves to plug-ins.
    // A hash of -1, for example, becomes 2147483647.
    return juce::String ((juce::uint32) parameterId.hashCode() & 0x7fffffffu);
}
} // namespace

TEST (HostIdentity, HostSeesNameVendorVersionCategoryAndNoMidi)
{
    const auto run = runHost ({ "info", builtBundle().getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.errors;
    const auto lines = run.outputLines();

    EXPECT_EQ (valueAfter (lines, "name"), "Brevimo Tesk");
    EXPECT_EQ (valueAfter (lines, "vendor"), "Korvel Audio");
    EXPECT_EQ (valueAfter (lines, "version"), "1.0.0");
    EXPECT_EQ (valueAfter (lines, "category"), "Fx|EQ");
    EXPECT_EQ (valueAfter (lines, "is instrument"), "no");
    EXPECT_EQ (valueAfter (lines, "accepts midi"), "no");
    EXPECT_EQ (valueAfter (lines, "produces midi"), "no");
    EXPECT_EQ (valueAfter (lines, "latency"), "0");
    EXPECT_EQ (valueAfter (lines, "tail seconds"), "0");

    EXPECT_EQ (linesStartingWith (lines, "bus "),
               juce::StringArray ("bus input 0 name=Input layout=L R channels=2 enabled=yes",
                                  "bus output 0 name=Output layout=L R channels=2 enabled=yes"));
}

TEST (HostIdentity, OnlyMonoToMonoAndStereoToStereoAreAccepted)
{
    const auto run = runHost ({ "info", builtBundle().getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.errors;
    const auto layouts = linesStartingWith (run.outputLines(), "layout ");

    // Fixing the count keeps the loop below from passing on an empty or shortened list.
    EXPECT_EQ (layouts.size(), 25);

    for (const auto& line : layouts)
    {
        SCOPED_TRACE (line);
        // The colon closes each prefix, so only these two pairs count as matching; a line for
        // mono>stereo must end in refused.
        const bool matching = line.startsWith ("layout mono>mono:") || line.startsWith ("layout stereo>stereo:");
        EXPECT_TRUE (line.endsWith (matching ? ": accepted" : ": refused"));
    }
}

TEST (HostIdentity, ParametersComeInOrderWithStableHostIdsAndTwoDecimalTexts)
{
    const auto run = runHost ({ "info", builtBundle().getFullPathName(), "--set", "DeHarsh=37.5", "--set", "DeBrevy=100" });
    ASSERT_EQ (run.exitCode, 0) << run.errors;

    // The host reports normalised values, so 37.5 on the 0 to 100 scale appears as 0.375000, while
    // the text keeps the plain amount. Bypass has a fixed id here instead of a hash of its name.
    const juce::StringArray expected {
        "param 0 id=" + hostParameterId ("DeHarsh") + " name=DeHarsh default=0.000000 value=0.375000 text=37.50",
        "param 1 id=" + hostParameterId ("DeBrevy") + " name=DeBrevy default=0.000000 value=1.000000 text=100.00",
        "param 2 id=" + juce::String (0x62797073u) + " name=Bypass default=0.000000 value=0.000000 text=Off",
    };

    EXPECT_EQ (linesStartingWith (run.outputLines(), "param "), expected);

    // Another load of the module gives the same identifiers.
    const auto again = runHost ({ "info", builtBundle().getFullPathName() });
    // Cuts each line before its name, leaving the index and id. The second run sets no amounts, so
    // its values and texts differ from the first run's and whole lines would not match.
    const auto ids = [] (const juce::StringArray& lines)
    {
        juce::StringArray found;

        for (const auto& line : linesStartingWith (lines, "param "))
            found.add (line.upToFirstOccurrenceOf (" name=", false, false));

        return found;
    };
    EXPECT_EQ (ids (again.outputLines()), ids (run.outputLines()));
}

TEST (HostIdentity, FactoryListsComponentAndControllerWithTheirIdentity)
{
    const auto run = runHost ({ "factory", builtBundle().getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.errors;
    const auto lines = run.outputLines();

    EXPECT_EQ (valueAfter (lines, "factory vendor"), "Korvel Audio");
    EXPECT_EQ (valueAfter (lines, "factory url"), "https://www.korvelaudio.example");
    EXPECT_EQ (valueAfter (lines, "factory email"), "");
    EXPECT_EQ (valueAfter (lines, "factory flags"), "16");
    EXPECT_EQ (valueAfter (lines, "classes"), "2");

    // Class IDs: fixed first words per class, then "Manu" and "Qmtz". Off Windows the SDK lays out
    // the first eight bytes most significant first; Windows hosts see them in COM order.
    const juce::String component = "ABCDEF019182FAEB4D616E75516D747A";
    const juce::String controller = "ABCDEF011234ABCD4D616E75516D747A";
    // The tail shared by the class2 and classW lines of both classes; the plain class lines carry
    // a cardinality and only the name.
    const juce::String common = " name=Brevimo Tesk flags=0 subcategories=Fx|EQ vendor=Korvel Audio version=1.0.0 sdk=VST 3.8.0";

    const juce::StringArray expected {
        "class 0 cid=" + component + " cardinality=7fffffff category=Audio Module Class name=Brevimo Tesk",
        "class2 0 cid=" + component + " category=Audio Module Class" + common,
        "classW 0 cid=" + component + " category=Audio Module Class" + common,
        "class 1 cid=" + controller + " cardinality=7fffffff category=Component Controller Class name=Brevimo Tesk",
        "class2 1 cid=" + controller + " category=Component Controller Class" + common,
        "classW 1 cid=" + controller + " category=Component Controller Class" + common,
    };

    auto classLines = linesStartingWith (lines, "class");
    // This summary line also starts with "class", so the prefix search picks it up. Its count was
    // already checked above.
    classLines.removeString ("classes: 2");
    EXPECT_EQ (classLines, expected);
}
