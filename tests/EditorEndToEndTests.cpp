#include "tests/BrowserStandIn.h"
#include "tests/HostSession.h"
#include "tests/HostTestSupport.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
constexpr int windowTimeoutMs = 20000;
constexpr int eventTimeoutMs = 5000;

// Longer than the 83 ms repaint timers that detect a held button on the hot spot and the dimmer.
constexpr int pressHoldMs = 300;
constexpr int settleMs = 400;

const juce::Point<int> deBrevyKnobCentre { 187, 135 };
const juce::Point<int> deHarshKnobCentre { 474, 135 };
const juce::Point<int> logo { 331, 137 };
const juce::Point<int> dimmedArea { 20, 250 };
const juce::Point<int> linkCentre { 331, 203 };

/** Real X input and screenshots of one window, as a user at the screen would see it. */
class ScreenUser
{
public:
    explicit ScreenUser (juce::String id) : windowId (std::move (id)) {}

    void moveTo (juce::Point<int> position) const
    {
        xdotool ({ "mousemove", "--sync", "--window", windowId, juce::String (position.x), juce::String (position.y) });
    }

    void press() const { xdotool ({ "mousedown", "1" }); }
    void release() const { xdotool ({ "mouseup", "1" }); }

    void pressAndHold (juce::Point<int> position) const
    {
        moveTo (position);
        press();
        juce::Thread::sleep (pressHoldMs);
        release();
        juce::Thread::sleep (settleMs);
    }

    void dragVertically (juce::Point<int> start, int distance) const
    {
        moveTo (start);
        press();

        for (int step = 1; step <= 10; ++step)
        {
            moveTo (start.translated (0, distance * step / 10));
            juce::Thread::sleep (20);
        }

        release();
        juce::Thread::sleep (settleMs);
    }

    void doubleClickWithin (juce::Point<int> position, int delayMs) const
    {
        moveTo (position);
        xdotool ({ "click", "--repeat", "2", "--delay", juce::String (delayMs), "1" });
    }

    juce::Image screenshot (const juce::String& name) const { return screenshotOfWindow (windowId, name); }

private:
    static void xdotool (const juce::StringArray& arguments)
    {
        const auto run = runProgram ("xdotool", arguments);
        EXPECT_EQ (run.exitCode, 0) << run.errors;
    }

    juce::String windowId;
};

juce::StringArray linesAbout (const juce::StringArray& lines, const juce::String& parameterName)
{
    juce::StringArray found;

    for (const auto& line : lines)
        if (line.endsWith (" " + parameterName) || line.contains (" " + parameterName + " "))
            found.add (line);

    return found;
}

float valueOfLastChange (const juce::StringArray& lines)
{
    for (int i = lines.size(); --i >= 0;)
        if (lines[i].startsWith ("value "))
            return juce::StringArray::fromTokens (lines[i], " ", {})[2].getFloatValue();

    return -1.0f;
}

/** True when every begin has its end, the events open with a begin and close with an end, and
    every value comes while a gesture is open: what a host needs to record one undoable change. */
bool valuesComeInsideGestures (const juce::StringArray& events)
{
    int open = 0;

    for (const auto& line : events)
    {
        if (line.startsWith ("begin "))
            ++open;
        else if (line.startsWith ("end "))
            --open;
        else if (line.startsWith ("value ") && open <= 0)
            return false;

        if (open < 0)
            return false;
    }

    return open == 0 && events[0].startsWith ("begin ") && events[events.size() - 1].startsWith ("end ");
}

int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++count;

    return count;
}

float brightness (const juce::Image& image, juce::Point<int> position)
{
    return image.getPixelAt (position.x, position.y).getBrightness();
}

juce::Rectangle<int> knobArea (juce::Point<int> centre)
{
    return juce::Rectangle<int> (111, 111).withCentre (centre);
}
} // namespace

TEST (EditorEndToEnd, UserTurnsKnobsOpensAndClosesAboutAndFollowsTheLinkOnce)
{
    ASSERT_TRUE (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty()) << "needs an X server";

    BrowserStandIn browser;
    ScratchFolder scratch;
    HostSession host ({ "window", builtBundle().getFullPathName(), "--set", "DeHarsh=37.5", "--out", scratch.file ("state.bin").getFullPathName() });

    const auto windowLine = host.waitForLine ("window ", windowTimeoutMs);
    ASSERT_TRUE (windowLine.isNotEmpty()) << host.errors();
    ScreenUser user (windowLine.fromFirstOccurrenceOf ("window ", false, false).trim());
    juce::Thread::sleep (settleMs);

    // The window as it opens: the whole picture at half size, dark panel, light frame.
    const auto opened = user.screenshot ("01-opened");
    ASSERT_EQ (opened.getWidth(), 662);
    ASSERT_EQ (opened.getHeight(), 274);
    EXPECT_GT (brightness (opened, { 331, 3 }), 0.5f);
    EXPECT_LT (brightness (opened, { 100, 60 }), 0.2f);

    // Right knob up: "DeHarsh" rises with a gesture round it; "DeBrevy" does not move.
    user.dragVertically (deHarshKnobCentre, -60);
    ASSERT_TRUE (host.waitForLine ("end DeHarsh", eventTimeoutMs).isNotEmpty()) << host.errors();
    auto lines = host.linesSoFar();
    const auto deHarshEvents = linesAbout (lines, "DeHarsh");
    ASSERT_GE (deHarshEvents.size(), 3);
    EXPECT_EQ (deHarshEvents[0], "begin DeHarsh");
    EXPECT_EQ (deHarshEvents[deHarshEvents.size() - 1], "end DeHarsh");
    EXPECT_GT (valueOfLastChange (deHarshEvents), 0.375f);
    EXPECT_TRUE (linesAbout (lines, "DeBrevy").isEmpty());

    const auto afterDeHarsh = user.screenshot ("02-deharsh-turned");
    EXPECT_GT (differingPixels (opened, afterDeHarsh, knobArea (deHarshKnobCentre)), 100);
    EXPECT_EQ (differingPixels (opened, afterDeHarsh, knobArea (deBrevyKnobCentre)), 0);

    // Left knob up: "DeBrevy" likewise.
    user.dragVertically (deBrevyKnobCentre, -40);
    ASSERT_TRUE (host.waitForLine ("end DeBrevy", eventTimeoutMs).isNotEmpty()) << host.errors();
    const auto deBrevyEvents = linesAbout (host.linesSoFar(), "DeBrevy");
    ASSERT_GE (deBrevyEvents.size(), 3);
    EXPECT_EQ (deBrevyEvents[0], "begin DeBrevy");
    EXPECT_GT (valueOfLastChange (deBrevyEvents), 0.0f);

    // Away from the knobs no value box shows; hovering a knob brings its box up below the knob.
    user.moveTo ({ 600, 250 });
    juce::Thread::sleep (settleMs);
    const auto notHovering = user.screenshot ("03-not-hovering");
    user.moveTo (deHarshKnobCentre);
    juce::Thread::sleep (settleMs);
    const auto hovering = user.screenshot ("04-hovering-deharsh");
    const auto valueBox = juce::Rectangle<int> (474 - 30, 80 + 97, 60, 14);
    EXPECT_GT (differingPixels (notHovering, hovering, valueBox), 20);

    // A press held on the logo opens the About overlay; a press on the dimmed area closes it.
    user.pressAndHold (logo);
    const auto aboutOpen = user.screenshot ("05-about-open");
    EXPECT_GT (brightness (aboutOpen, { 100, 60 }), brightness (opened, { 100, 60 }) + 0.1f);
    EXPECT_GT (brightness (aboutOpen, { 331, 60 }), 0.7f);

    user.pressAndHold (dimmedArea);
    const auto aboutClosed = user.screenshot ("06-about-closed");
    EXPECT_LT (brightness (aboutClosed, { 100, 60 }), 0.2f);

    // Two clicks on the link within the guard open the browser once.
    user.pressAndHold (logo);
    user.doubleClickWithin (linkCentre, 100);
    EXPECT_EQ (browser.waitForLaunches (1, eventTimeoutMs), juce::StringArray ("https://www.korvelaudio.example"));
    juce::Thread::sleep (1000);
    EXPECT_EQ (browser.launches().size(), 1);
    const auto linkClicked = user.screenshot ("07-link-clicked");
    EXPECT_GT (brightness (linkClicked, { 331, 60 }), 0.7f);

    EXPECT_EQ (host.stop (eventTimeoutMs), 0) << host.errors();
    EXPECT_TRUE (scratch.file ("state.bin").existsAsFile());
}

TEST (EditorEndToEnd, DoubleClickReturnsAKnobToZeroInsideAGestureTheHostSees)
{
    ASSERT_TRUE (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty()) << "needs an X server";

    struct Knob
    {
        const char* name;
        const char* other;
        juce::Point<int> centre;
    };

    const Knob knobs[] = { { "DeHarsh", "DeBrevy", deHarshKnobCentre }, { "DeBrevy", "DeHarsh", deBrevyKnobCentre } };

    HostSession host ({ "window", builtBundle().getFullPathName(), "--set", "DeHarsh=37.5", "--set", "DeBrevy=80" });
    const auto windowLine = host.waitForLine ("window ", windowTimeoutMs);
    ASSERT_TRUE (windowLine.isNotEmpty()) << host.errors();
    ScreenUser user (windowLine.fromFirstOccurrenceOf ("window ", false, false).trim());
    juce::Thread::sleep (settleMs);

    for (const auto& knob : knobs)
    {
        SCOPED_TRACE (knob.name);
        const auto linesBefore = host.linesSoFar().size();
        const auto before = user.screenshot (juce::String ("08-before-double-click-") + knob.name);

        user.doubleClickWithin (knob.centre, 100);
        ASSERT_TRUE (host.waitForLine (juce::String ("value ") + knob.name, eventTimeoutMs).isNotEmpty()) << host.errors();
        juce::Thread::sleep (settleMs);

        auto lines = host.linesSoFar();
        lines.removeRange (0, linesBefore);
        const auto events = linesAbout (lines, knob.name);

        EXPECT_TRUE (valuesComeInsideGestures (events)) << events.joinIntoString ("\n");
        EXPECT_EQ (valueOfLastChange (events), 0.0f) << events.joinIntoString ("\n");
        EXPECT_TRUE (linesAbout (lines, knob.other).isEmpty()) << lines.joinIntoString ("\n");

        const auto after = user.screenshot (juce::String ("09-after-double-click-") + knob.name);
        EXPECT_GT (differingPixels (before, after, knobArea (knob.centre)), 100) << "the knob turns back to its first frame";
    }

    EXPECT_EQ (host.stop (eventTimeoutMs), 0) << host.errors();
}
