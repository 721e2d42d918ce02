/*
 * Tests the invisible button over the logo by sending simulated mouse input to a window without a
 * display and looking at what it repaints. HotSpotInWindow places the button at its editor
 * position. The first test runs a table of press and drag cases through it; the second checks the
 * timer, the repaint request and the painted pixels.
 */
#include "gui/EmptyAreaButton.h"
#include "tests/HeadlessWindow.h"

#include <gtest/gtest.h>

namespace
{
// The centre is (331, 137). The point (100, 100) used as outside is level with the logo but left
// of its edge at x = 270.
const juce::Rectangle<int> hotSpotBounds { 270, 89, 122, 96 };

/** The hot spot where the editor puts it, over the logo of an editor-sized window. */
struct HotSpotInWindow
{
    HotSpotInWindow()
    {
        window.addAndMakeVisible (hotSpot);
        hotSpot.setBounds (hotSpotBounds);
    }

    HeadlessWindow window { 662, 274 };
    Gui::EmptyAreaButton hotSpot;
};
} // namespace

TEST (HotSpot, ReportsAnyButtonHeldOnItButNotAPressBegunElsewhere)
{
    struct Case
    {
        const char* name;
        juce::Point<int> pressAt; // the pointer only moves when the button is noModifiers
        juce::Point<int> thenAt;
        juce::ModifierKeys::Flags button;
        bool held;
    };

    const auto logo = hotSpotBounds.getCentre();
    const auto outside = juce::Point<int> (100, 100);

    const Case cases[] = {
        { "left button on the logo", logo, logo, juce::ModifierKeys::leftButtonModifier, true },
        { "right button on the logo", logo, logo, juce::ModifierKeys::rightButtonModifier, true },
        { "middle button on the logo", logo, logo, juce::ModifierKeys::middleButtonModifier, true },
        { "press on the logo, dragged off it", logo, outside, juce::ModifierKeys::leftButtonModifier, true },
        { "press outside, dragged onto the logo", outside, logo, juce::ModifierKeys::leftButtonModifier, false },
        { "hovering without a press", logo, logo, juce::ModifierKeys::noModifiers, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new window for each case keeps a button state from leaking into the next one.
        HotSpotInWindow fixture;

        if (c.button == juce::ModifierKeys::noModifiers)
            fixture.window.moveTo (c.pressAt);
        else
            fixture.window.press (c.pressAt, c.button);

        // In the drag cases this move comes while the button is held, so the result must depend on
        // where the press began.
        fixture.window.moveTo (c.thenAt);
        EXPECT_EQ (fixture.hotSpot.isMouseButtonDown(), c.held);

        fixture.window.release();
        EXPECT_FALSE (fixture.hotSpot.isMouseButtonDown());
    }
}

TEST (HotSpot, TimerRepaintsItsAreaOfTheWindowAndItDrawsNothing)
{
    HotSpotInWindow fixture;

    EXPECT_TRUE (fixture.hotSpot.isTimerRunning());
    // 83 ms gives about twelve repaints a second.
    EXPECT_EQ (fixture.hotSpot.getTimerInterval(), 83);
    EXPECT_FALSE (fixture.hotSpot.isOpaque()) << "the window must paint under it, where the editor polls";

    // Placing the button may have queued requests already; taking them first leaves just those of
    // the callback.
    fixture.window.takeRepaintRequests();
    // Called directly, so the test needn't wait for the real timer.
    fixture.hotSpot.timerCallback();
    EXPECT_EQ (fixture.window.takeRepaintRequests(), juce::Array<juce::Rectangle<int>> (hotSpotBounds));

    const auto image = fixture.window.paintWindow();

    // Checks all 122 by 96 pixels; another colour would mean that the button had painted
    // something.
    for (int y = hotSpotBounds.getY(); y < hotSpotBounds.getBottom(); ++y)
        for (int x = hotSpotBounds.getX(); x < hotSpotBounds.getRight(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y), juce::Colours::black) << x << ", " << y;
}
