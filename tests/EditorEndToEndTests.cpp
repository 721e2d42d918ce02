#include "tests/BrowserStandIn.h"
#include "tests/HostSession.h"
#include "tests/HostTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
// Generous: on a loaded machine the host may take seconds to show its window, handle an input or
// repaint. Each wait ends as soon as what it waits for is there.
constexpr int windowTimeoutMs = 30000;
constexpr int eventTimeoutMs = 30000;
constexpr int screenTimeoutMs = 30000;
constexpr int screenPollMs = 50;

// Time for a change that must not happen to show, where nothing marks that the host has handled
// the input; a slow host can only hide such a fault here, never fail a good editor.
constexpr int settleMs = 400;

constexpr int editorWidth = 662;
constexpr int editorHeight = 274;

// Positions are pixels inside the 662 by 274 window that the test checks first; a change of the
// editor's size or layout makes them miss their targets.
const juce::Point<int> deBrevyKnobCentre { 187, 135 };
const juce::Point<int> deHarshKnobCentre { 474, 135 };
const juce::Point<int> logo { 331, 137 };
const juce::Point<int> dimmedArea { 20, 250 };
const juce::Point<int> linkCentre { 331, 203 };

// The knobs' side, and the height of the value box a knob draws along its lower edge while the
// pointer is over it, as the slider's own tests hold them.
constexpr int knobSide = 111;
constexpr int valueBoxHeight = 14;

// A knob turned by a drag or reset by a double-click repaints thousands of its face's pixels; the
// pointer coming to rest on it repaints under a hundred, along its edge.
constexpr int turnedKnobPixels = 1000;

/** Real X input and screenshots of one window, as a user at the screen would see it. */
class ScreenUser
{
public:
    explicit ScreenUser (juce::String id) : windowId (std::move (id)) {}

    // A test that stops while holding the button lets go, so that the next one on this X server
    // does not start with it held; and leaves the pointer in the screen's corner, away from where
    // the next window's knobs come, so that no value box shows in that window's first picture.
    ~ScreenUser()
    {
        if (buttonHeld)
            release();

        xdotool ({ "mousemove", "--sync", "0", "0" });
    }

    void moveTo (juce::Point<int> position) const
    {
        // The --sync option makes the call return only after the pointer has moved, so a press
        // that follows lands at the new position.
        xdotool ({ "mousemove", "--sync", "--window", windowId, juce::String (position.x), juce::String (position.y) });
    }

    void press()
    {
        xdotool ({ "mousedown", "1" });
        buttonHeld = true;
    }

    void release()
    {
        xdotool ({ "mouseup", "1" });
        buttonHeld = false;
    }

    /** Moves the held button from the start in ten steps, as a hand does. */
    void dragVertically (juce::Point<int> start, int distance) const
    {
        for (int step = 1; step <= 10; ++step)
        {
            moveTo (start.translated (0, distance * step / 10));
            juce::Thread::sleep (20);
        }
    }

    void doubleClickWithin (juce::Point<int> position, int delayMs) const
    {
        moveTo (position);
        xdotool ({ "click", "--repeat", "2", "--delay", juce::String (delayMs), "1" });
    }

    juce::Image screenshot (const juce::String& name) const { return screenshotOfWindow (windowId, name); }

    /** Takes screenshots until one shows what the check looks for, or the timeout passes, and
        returns the last: the window shows the effect of an input only once the host has handled
        it and repainted, which on a loaded machine can take seconds. */
    juce::Image screenshotShowing (const juce::String& name, const std::function<bool (const juce::Image&)>& shows) const
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) screenTimeoutMs;

        for (;;)
        {
            auto image = screenshot (name);

            if ((image.isValid() && shows (image)) || juce::Time::getMillisecondCounter() >= deadline)
                return image;

            juce::Thread::sleep (screenPollMs);
        }
    }

private:
    static void xdotool (const juce::StringArray& arguments)
    {
        const auto run = runProgram ("xdotool", arguments);
        // A failed call is reported with the tool's error text, but the test carries on.
        EXPECT_EQ (run.exitCode, 0) << run.errors;
    }

    juce::String windowId;
    bool buttonHeld = false;

    JUCE_DECLARE_NON_COPYABLE (ScreenUser)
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
    // Searches backwards, so the newest value wins. A line such as "value DeHarsh 0.5" splits into
    // three tokens, the third being the number. Without a value line the result is -1, which fails
    // the callers' greater-than checks.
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
    return juce::Rectangle<int> (knobSide, knobSide).withCentre (centre);
}

/** The knob above its value box, which only turning the knob changes. */
juce::Rectangle<int> knobFace (juce::Point<int> centre)
{
    return knobArea (centre).withTrimmedBottom (valueBoxHeight);
}

/** The window once the window system shows it at the editor's size with its whole picture painted,
    the same in two screenshots in a row: the host names its window as soon as it has one, before
    the window manager has placed it and before the first paint has reached the screen. */
juce::Image openedWindow (const ScreenUser& user, const juce::String& name)
{
    juce::Image previous;

    return user.screenshotShowing (name, [&previous] (const juce::Image& image)
    {
        const auto painted = image.getWidth() == editorWidth && image.getHeight() == editorHeight && brightness (image, { 331, 3 }) > 0.5f;
        const auto settled = painted && previous.isValid() && differingPixels (previous, image, image.getBounds()) == 0;
        previous = image;
        return settled;
    });
}

bool aboutIsOpen (const juce::Image& image, const juce::Image& closed)
{
    return brightness (image, { 100, 60 }) > brightness (closed, { 100, 60 }) + 0.1f && brightness (image, { 331, 60 }) > 0.7f;
}

bool aboutIsClosed (const juce::Image& image)
{
    return brightness (image, { 100, 60 }) < 0.2f;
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

    // The window as it opens: the whole picture at half size, dark panel, light frame.
    const auto opened = openedWindow (user, "01-opened");
    ASSERT_EQ (opened.getWidth(), editorWidth);
    ASSERT_EQ (opened.getHeight(), editorHeight);
    EXPECT_GT (brightness (opened, { 331, 3 }), 0.5f);
    EXPECT_LT (brightness (opened, { 100, 60 }), 0.2f);

    // Right knob up: "DeHarsh" rises with a gesture round it, begun at the press; "DeBrevy" does
    // not move.
    user.moveTo (deHarshKnobCentre);
    user.press();
    ASSERT_TRUE (host.waitForLine ("begin DeHarsh", eventTimeoutMs).isNotEmpty()) << host.errors();
    user.dragVertically (deHarshKnobCentre, -60);
    user.release();
    ASSERT_TRUE (host.waitForLine ("end DeHarsh", eventTimeoutMs).isNotEmpty()) << host.errors();
    auto lines = host.linesSoFar();
    const auto deHarshEvents = linesAbout (lines, "DeHarsh");
    ASSERT_GE (deHarshEvents.size(), 3);
    EXPECT_EQ (deHarshEvents[0], "begin DeHarsh");
    EXPECT_EQ (deHarshEvents[deHarshEvents.size() - 1], "end DeHarsh");
    EXPECT_GT (valueOfLastChange (deHarshEvents), 0.375f);
    EXPECT_TRUE (linesAbout (lines, "DeBrevy").isEmpty());

    const auto afterDeHarsh = user.screenshotShowing ("02-deharsh-turned", [&] (const juce::Image& image)
    {
        return differingPixels (opened, image, knobFace (deHarshKnobCentre)) > turnedKnobPixels;
    });
    EXPECT_GT (differingPixels (opened, afterDeHarsh, knobFace (deHarshKnobCentre)), turnedKnobPixels);
    EXPECT_EQ (differingPixels (opened, afterDeHarsh, knobArea (deBrevyKnobCentre)), 0);

    // Left knob up: "DeBrevy" likewise.
    user.moveTo (deBrevyKnobCentre);
    user.press();
    ASSERT_TRUE (host.waitForLine ("begin DeBrevy", eventTimeoutMs).isNotEmpty()) << host.errors();
    user.dragVertically (deBrevyKnobCentre, -40);
    user.release();
    ASSERT_TRUE (host.waitForLine ("end DeBrevy", eventTimeoutMs).isNotEmpty()) << host.errors();
    const auto deBrevyEvents = linesAbout (host.linesSoFar(), "DeBrevy");
    ASSERT_GE (deBrevyEvents.size(), 3);
    EXPECT_EQ (deBrevyEvents[0], "begin DeBrevy");
    EXPECT_GT (valueOfLastChange (deBrevyEvents), 0.0f);

    // Away from the knobs no value box shows; hovering a knob brings its box up below the knob.
    // The right knob's box went when the pointer left it at the end of its drag, long handled.
    user.moveTo ({ 600, 250 });
    const auto notHovering = user.screenshot ("03-not-hovering");
    user.moveTo (deHarshKnobCentre);
    const auto valueBox = knobArea (deHarshKnobCentre).withTrimmedTop (knobSide - valueBoxHeight).withSizeKeepingCentre (60, valueBoxHeight);
    const auto hovering = user.screenshotShowing ("04-hovering-deharsh", [&] (const juce::Image& image)
    {
        return differingPixels (notHovering, image, valueBox) > 20;
    });
    EXPECT_GT (differingPixels (notHovering, hovering, valueBox), 20);

    // A press held on the logo opens the About overlay, which stays open once the button is let
    // go; a press held on the dimmed area closes it. Each press is held until the window shows
    // the change, as a user holds it, however long the host takes.
    const auto showsAbout = [&] (const juce::Image& image) { return aboutIsOpen (image, opened); };
    user.moveTo (logo);
    user.press();
    const auto aboutOpen = user.screenshotShowing ("05-about-open", showsAbout);
    user.release();
    EXPECT_GT (brightness (aboutOpen, { 100, 60 }), brightness (opened, { 100, 60 }) + 0.1f);
    EXPECT_GT (brightness (aboutOpen, { 331, 60 }), 0.7f);
    juce::Thread::sleep (settleMs);
    EXPECT_TRUE (showsAbout (user.screenshot ("05-about-let-go"))) << "letting go of the logo closed the overlay";

    user.moveTo (dimmedArea);
    user.press();
    const auto aboutClosed = user.screenshotShowing ("06-about-closed", aboutIsClosed);
    user.release();
    EXPECT_LT (brightness (aboutClosed, { 100, 60 }), 0.2f);

    // Two clicks on the link within the guard open the browser once.
    user.moveTo (logo);
    user.press();
    ASSERT_TRUE (showsAbout (user.screenshotShowing ("06-about-reopened", showsAbout)));
    user.release();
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
    ASSERT_EQ (openedWindow (user, "08-opened").getWidth(), editorWidth);

    for (const auto& knob : knobs)
    {
        SCOPED_TRACE (knob.name);
        const auto linesBefore = host.linesSoFar().size();
        const auto before = user.screenshot (juce::String ("08-before-double-click-") + knob.name);

        user.doubleClickWithin (knob.centre, 100);
        ASSERT_TRUE (host.waitForLine (juce::String ("value ") + knob.name, eventTimeoutMs).isNotEmpty()) << host.errors();

        // Every gesture the two clicks open closes again once the host has handled the second.
        const auto lines = host.waitForLinesSince (linesBefore, eventTimeoutMs, [&] (const juce::StringArray& linesSince)
        {
            return valuesComeInsideGestures (linesAbout (linesSince, knob.name));
        });
        const auto events = linesAbout (lines, knob.name);

        EXPECT_TRUE (valuesComeInsideGestures (events)) << events.joinIntoString ("\n");
        EXPECT_EQ (valueOfLastChange (events), 0.0f) << events.joinIntoString ("\n");
        EXPECT_TRUE (linesAbout (lines, knob.other).isEmpty()) << lines.joinIntoString ("\n");

        const auto after = user.screenshotShowing (juce::String ("09-after-double-click-") + knob.name, [&] (const juce::Image& image)
        {
            return differingPixels (before, image, knobFace (knob.centre)) > turnedKnobPixels;
        });
        EXPECT_GT (differingPixels (before, after, knobFace (knob.centre)), turnedKnobPixels) << "the knob turns back to its first frame";
    }

    EXPECT_EQ (host.stop (eventTimeoutMs), 0) << host.errors();
}
