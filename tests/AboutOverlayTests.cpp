#include "gui/About.h"
#include "tests/BrowserStandIn.h"
#include "tests/HeadlessWindow.h"

#include <gtest/gtest.h>

namespace
{
// The overlay's children in z-order from the bottom, as it adds them.
enum ChildIndex
{
    backgroundIndex,
    descriptionIndex,
    clickCatcherIndex,
    linkLabelIndex,
    // Follows the last index, so it equals the number of children, 4, as long as new entries go
    // above it.
    childCount
};

// Window coordinates, valid for the 662 by 274 layout only. The panel spans x 55 to 606 and y 45
// to 227, so (20, 250) is outside it, and (331, 203) is the centre of the link's bounds (12, 193,
// 638, 20).
const juce::Point<int> onPanel { 331, 60 };
const juce::Point<int> onDimmedMargin { 20, 250 };
const juce::Point<int> onLink { 331, 203 };

/** An overlay laid over an editor-sized window, added hidden as the editor adds it. */
struct OverlayInWindow
{
    OverlayInWindow()
    {
        window.addChildComponent (about);
        about.setBounds (0, 0, 662, 274);
    }

    // Looks the label up by z-order on each call and dereferences the cast directly, so it relies
    // on the order that the first test checks.
    juce::Label& link() { return *dynamic_cast<juce::Label*> (about.getChildComponent (linkLabelIndex)); }

    // Declared before the overlay so that it exists when the overlay is added and is destroyed
    // after it.
    HeadlessWindow window { 662, 274 };
    Gui::About about;
};
} // namespace

TEST (AboutOverlay, StartsHiddenWithItsChildrenShownAndTheLinkNamingTheSiteHost)
{
    Gui::About about;

    EXPECT_FALSE (about.isVisible());
    EXPECT_TRUE (about.isTimerRunning());
    EXPECT_EQ (about.getTimerInterval(), 83);
    ASSERT_EQ (about.getNumChildComponents(), (int) childCount);

    EXPECT_NE (dynamic_cast<AboutBackGround*> (about.getChildComponent (backgroundIndex)), nullptr);
    EXPECT_NE (dynamic_cast<ManufacturerDescription*> (about.getChildComponent (descriptionIndex)), nullptr);
    EXPECT_EQ (typeid (*about.getChildComponent (clickCatcherIndex)), typeid (juce::Component));

    for (auto* child : about.getChildren())
        EXPECT_TRUE (child->isVisible());

    const auto* link = dynamic_cast<juce::Label*> (about.getChildComponent (linkLabelIndex));
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->getText(), "www.korvelaudio.example");
    EXPECT_FLOAT_EQ (link->getFont().getHeight(), 16.0f);
    EXPECT_EQ (link->getFont().getStyleFlags(), (int) juce::Font::plain);
    EXPECT_EQ (link->getFont().getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_EQ (link->findColour (juce::Label::textColourId), juce::Colour (0xff555555));
    EXPECT_EQ (link->getJustificationType(), juce::Justification::centred);
}

TEST (AboutOverlay, ChildrenAreLaidOutFromTheUnroundedPanelValues)
{
    using Bounds = juce::Rectangle<int>;

    struct Case
    {
        const char* name;
        int width, height;
        Bounds description, link;
    };

    // The expected numbers fit a centred panel of 5/6 the width and 2/3 the height, truncated
    // last. At height 274 its bottom is 45.67 + 182.67 = 228.33, and 35 less gives 193; truncated
    // parts would give 45 + 182 - 35 = 192. At width 101 the left edge is 50 - 42.08 = 7.92, so 7;
    // a half of 50.5 would give 8.
    const Case cases[] = {
        { "the editor's size: link at 193, where rounded panel values give 192", 662, 274, Bounds (55, 45, 551, 182), Bounds (12, 193, 638, 20) },
        { "100 by 100: link at 48, where rounded panel values give 47", 100, 100, Bounds (8, 16, 83, 66), Bounds (12, 48, 76, 20) },
        { "101 by 79: the halves of the size are whole numbers", 101, 79, Bounds (7, 12, 84, 52), Bounds (12, 30, 77, 20) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Gui::About about;
        about.setSize (c.width, c.height);

        const auto whole = Bounds (0, 0, c.width, c.height);
        EXPECT_EQ (about.getChildComponent (backgroundIndex)->getBounds(), whole);
        EXPECT_EQ (about.getChildComponent (descriptionIndex)->getBounds(), c.description);
        EXPECT_EQ (about.getChildComponent (clickCatcherIndex)->getBounds(), whole);
        EXPECT_EQ (about.getChildComponent (linkLabelIndex)->getBounds(), c.link);
    }
}

TEST (AboutOverlay, ButtonHeldOnTheCatcherOrDimmerClosesItAtTheNextPaintButNotOnTheLink)
{
    struct Case
    {
        const char* name;
        juce::Point<int> position;
        juce::ModifierKeys::Flags button; // noModifiers: the pointer only rests there
        bool staysOpen;
    };

    const Case cases[] = {
        { "left button on the credits panel", onPanel, juce::ModifierKeys::leftButtonModifier, false },
        { "left button on the dimmed margin", onDimmedMargin, juce::ModifierKeys::leftButtonModifier, false },
        { "right button on the dimmed margin", onDimmedMargin, juce::ModifierKeys::rightButtonModifier, false },
        { "middle button on the credits panel", onPanel, juce::ModifierKeys::middleButtonModifier, false },
        { "left button on the link", onLink, juce::ModifierKeys::leftButtonModifier, true },
        { "pointer resting on the dimmed margin", onDimmedMargin, juce::ModifierKeys::noModifiers, true },
    };

    // Releasing the button on the link is a click on it.
    BrowserStandIn browser;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OverlayInWindow fixture;
        fixture.about.setVisible (true);

        if (c.button == juce::ModifierKeys::noModifiers)
            fixture.window.moveTo (c.position);
        else
            fixture.window.press (c.position, c.button);

        EXPECT_TRUE (fixture.about.isVisible()) << "no mouse handler closes the overlay";

        // The button is still down here: this paint is what closes the overlay. A press and
        // release with no paint between them would not exercise that.
        fixture.window.paintWindow();
        EXPECT_EQ (fixture.about.isVisible(), c.staysOpen);

        fixture.window.release();
        fixture.window.paintWindow();
        EXPECT_EQ (fixture.about.isVisible(), c.staysOpen) << "releasing changes nothing";
    }

    EXPECT_EQ (browser.launchesOnceChildProcessesEnd().size(), 1) << "only the click on the link launches";
}

TEST (AboutOverlay, HiddenOverlaysTimerRequestsNoPainting)
{
    OverlayInWindow fixture;
    // Drops the requests left from setting up, so that the next check sees only what the timer
    // callback asks for.
    fixture.window.takeRepaintRequests();

    fixture.about.timerCallback();
    EXPECT_TRUE (fixture.window.takeRepaintRequests().isEmpty());
    EXPECT_TRUE (fixture.about.isTimerRunning()) << "the timer runs while hidden too";

    fixture.about.setVisible (true);
    // Showing the overlay can itself request painting, which must not be mistaken for the timer's
    // request.
    fixture.window.takeRepaintRequests();

    fixture.about.timerCallback();
    EXPECT_EQ (fixture.window.takeRepaintRequests(), juce::Array<juce::Rectangle<int>> (juce::Rectangle<int> (0, 0, 662, 274)));
}

TEST (AboutOverlay, DimmerAndCardShowTheWindowFaintlyThrough)
{
    OverlayInWindow fixture;
    fixture.about.setVisible (true);
    const auto image = fixture.window.paintWindow();

    // Over the window's opaque black: the dimmer gives 0.8 of 0x55, the card 0.8 of 0xf5 over that
    // (each layer blended in 8 bits).
    EXPECT_NEAR (image.getPixelAt (onDimmedMargin.x, onDimmedMargin.y).getRed(), 68, 1);
    // A card point above the link, which starts at y 193. 0.8 of 245 is 196, plus 0.2 of the
    // dimmer's 68 is 13.6, about 210 in all.
    EXPECT_NEAR (image.getPixelAt (331, 170).getRed(), 210, 3);
}

TEST (AboutOverlay, LinkIsUnderlinedOnlyWhileThePointerIsOverIt)
{
    struct Step
    {
        const char* name;
        juce::Point<int> position;
        bool underlined;
    };

    const Step steps[] = {
        { "onto the link", onLink, true },
        { "on to the credits panel", onPanel, false },
        { "back onto the link", onLink, true },
        { "out to the dimmed margin", onDimmedMargin, false },
        { "across to the credits panel", onPanel, false },
    };

    // One overlay serves all steps, because each step starts where the last one left the pointer;
    // that is how leaving the link is tested in both directions.
    OverlayInWindow fixture;
    fixture.about.setVisible (true);

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        fixture.window.moveTo (step.position);

        const auto font = fixture.link().getFont();
        EXPECT_EQ (font.isUnderlined(), step.underlined);
        // Stripping the style removes the underline, so a changed height or typeface would still
        // show up.
        EXPECT_EQ (font.withStyle (juce::Font::plain), juce::Font (16.0f, juce::Font::plain)) << "only the underline changes";
    }
}

TEST (AboutOverlay, LinkClickOpensTheSiteButNotADragALongPressOrAReleaseFromElsewhere)
{
    struct Gesture
    {
        const char* name;
        juce::Point<int> start, end;
        // Time that passes with the button down, before the pointer moves to the end point.
        int holdMs;
    };

    // A hold of more than 300 ms counts as a drag in the framework, as a move of 4 pixels does.
    const Gesture gestures[] = {
        { "drag along the link", onLink, onLink.translated (10, 0), 0 },
        { "long press on the link", onLink, onLink, 400 },
        { "press on the panel, released over the link", onPanel, onLink, 0 },
    };

    BrowserStandIn browser;
    OverlayInWindow fixture;
    fixture.about.setVisible (true);

    for (const auto& gesture : gestures)
    {
        SCOPED_TRACE (gesture.name);
        fixture.window.press (gesture.start);
        fixture.window.letTimePass (gesture.holdMs);
        fixture.window.moveTo (gesture.end);
        fixture.window.release();
        // Keeps the gestures well apart, so that none is judged together with the one before.
        fixture.window.letTimePass (1000);
    }

    EXPECT_TRUE (browser.launchesOnceChildProcessesEnd().isEmpty());

    // A plain click in the same window must launch, which shows that the empty list above comes
    // from the gestures and not from a dead link.
    fixture.window.press (onLink);
    fixture.window.release();
    EXPECT_EQ (browser.launchesOnceChildProcessesEnd(), juce::StringArray (BREVIMO_WEBSITE));
}

TEST (LaunchGuard, OpensOnlyMoreThan300MsAfterTheLastLaunchAlsoAcrossTheCounterWrap)
{
    struct Case
    {
        const char* name;
        juce::uint32 lastLaunch, now;
        bool opens;
    };

    // The results are those of an unsigned difference that must exceed 300. Across the wrap, 0x90
    // - 0xffffff00 is 0x190, or 400, and opens; 100 - 0xfffffff0 is 116 and does not. A last
    // launch of 0 gets no special treatment, so a first click at counter 300 is refused.
    const Case cases[] = {
        { "exactly 300 ms later", 1000, 1300, false },
        { "301 ms later", 1000, 1301, true },
        { "200 ms later", 1000, 1200, false },
        { "a second click at the same time", 1000, 1000, false },
        { "first click, counter at 300", 0, 300, false },
        { "first click, counter at 301", 0, 301, true },
        { "launched just before the wrap, clicked 400 ms later", 0xffffff00u, 0x00000090u, true },
        { "launched just before the wrap, clicked 116 ms later", 0xfffffff0u, 100, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (Gui::isPastLaunchGuard (c.now, c.lastLaunch, 300), c.opens);
    }
}

TEST (LaunchGuard, RealClicksOpenOnceIgnoreOneAt100MsAndOpenAgainPast300MsFromTheLaunch)
{
    // The guard reads the real millisecond counter, so the clicks come at real times: the third
    // one lies more than 300 ms after the launch but within 300 ms of the ignored click, so it opens
    // only if that click left the time of the last launch as it was. A trial whose clicks the
    // machine delayed past these margins proves nothing and is run again.
    constexpr juce::uint32 guardMs = 300;
    constexpr juce::uint32 secondClickMs = 100;
    constexpr juce::uint32 thirdClickMs = 350;
    constexpr int trials = 5;

    struct Click
    {
        juce::uint32 before, after; // the counter read by the click lies between the two
        int launches;
    };

    BrowserStandIn browser;

    for (int trial = 0; trial < trials; ++trial)
    {
        SCOPED_TRACE ("trial " + std::to_string (trial));
        OverlayInWindow fixture;
        fixture.about.setVisible (true);
        const auto launchesBefore = browser.launchesOnceChildProcessesEnd().size();
        juce::uint32 lastClick = 0;

        const auto clickAt = [&] (juce::uint32 due)
        {
            if (lastClick != 0)
            {
                const auto now = juce::Time::getMillisecondCounter();

                if (due > now)
                    juce::Thread::sleep ((int) (due - now));

                fixture.window.letTimePass ((int) (juce::Time::getMillisecondCounter() - lastClick));
            }

            Click click;
            click.before = juce::Time::getMillisecondCounter();
            fixture.window.press (onLink);
            fixture.window.release();
            click.after = juce::Time::getMillisecondCounter();
            lastClick = click.after;
            click.launches = browser.launchesOnceChildProcessesEnd().size() - launchesBefore;
            return click;
        };

        const auto first = clickAt (0);
        const auto second = clickAt (first.before + secondClickMs);
        const auto third = clickAt (first.before + thirdClickMs);

        if (second.after - first.before > guardMs || third.before - first.after <= guardMs || third.after - second.before > guardMs)
            continue;

        EXPECT_EQ (first.launches, 1);
        EXPECT_EQ (second.launches, 1) << "the click 100 ms after the launch opens nothing";
        EXPECT_EQ (third.launches, 2) << "the click more than 300 ms after the launch opens again";
        return;
    }

    FAIL() << "no trial's clicks came within the margins";
}
