/*
 * Exercises the plug-in's editor in process: its layout, the two-way link between knobs and
 * parameters, its painting, and the opening of its overlay. Some tests own a bare editor, while
 * those that need a pointer or window repaints use EditorInWindow. Children are reached by index
 * (knobs at 0 and 1, hot spot at 2, overlay at 3), so the order pinned by the first test underlies
 * the rest. The overlay opens during a paint, so a test has to press, then paint, and then look.
 */
#include "engine/BrevimoTeskAudioProcessor.h"
#include "gui/BrevimoTeskAudioProcessorEditor.h"
#include "tests/HeadlessWindow.h"
#include "tests/ProcessorDriver.h"

#include <gtest/gtest.h>

namespace
{
/** Counts every parameter change and gesture the processor reports to its host. */
struct ParameterChangeCounter : public juce::AudioProcessorListener
{
    // Listens from construction to destruction, so the processor must outlive the counter: declare
    // the counter after it.
    explicit ParameterChangeCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~ParameterChangeCounter() override { processor.removeListener (this); }

    // Value changes and both ends of a gesture share one count, so a drag that sets one value
    // would add 3.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++changes; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++changes; }

    juce::AudioProcessor& processor;
    int changes = 0;
};

// The index must be that of a knob, 0 or 1, because the cast yields no slider for the other
// children.
juce::Slider& knobAt (juce::Component& editor, int index)
{
    return *dynamic_cast<juce::Slider*> (editor.getChildComponent (index));
}

// Centre of the hot spot's bounds { 270, 89, 122, 96 }: 270 + 61 = 331 and 89 + 48 = 137.
const juce::Point<int> logo { 331, 137 };

/** An editor in a window of its own, as the host shows it. */
struct EditorInWindow
{
    EditorInWindow() { window.addAndMakeVisible (*editor); }
    // Detaches the editor while all members still exist. The window is destroyed first and sends a
    // release and a move as it goes, which then find no editor beneath them.
    ~EditorInWindow() { window.removeChildComponent (editor.get()); }

    juce::Component& about() { return *editor->getChildComponent (3); }

    // Declaration order matters: the editor is made from the processor, and destruction in reverse
    // order frees the window, then the editor, then the processor.
    BrevimoTeskAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditorIfNeeded() };
    HeadlessWindow window { 662, 274 };
};

} // namespace

TEST (Editor, OpensAtItsFixedSizeWithTheChildrenWhereTheLayoutPutsThem)
{
    BrevimoTeskAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (processor.hasEditor());

    EXPECT_EQ (editor->getWidth(), 662);
    EXPECT_EQ (editor->getHeight(), 274);
    EXPECT_FALSE (editor->isResizable());
    EXPECT_EQ (editor->resizableCorner, nullptr);
    EXPECT_FALSE (editor->isOpaque());

    struct Child
    {
        const char* name;
        juce::Rectangle<int> bounds;
        bool visible;
    };

    // In z-order, bottom first: the overlay is topmost and hidden.
    const Child children[] = {
        { "DeBrevy knob", { 132, 80, 111, 111 }, true },
        { "DeHarsh knob", { 419, 80, 111, 111 }, true },
        { "hot spot", { 270, 89, 122, 96 }, true },
        { "About overlay", { 0, 0, 662, 274 }, false },
    };

    // Stops the test on a wrong count, since the loop and the casts below dereference or inspect
    // children by these indices.
    ASSERT_EQ (editor->getNumChildComponents(), 4);

    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (children[i].name);
        EXPECT_EQ (editor->getChildComponent (i)->getBounds(), children[i].bounds);
        EXPECT_EQ (editor->getChildComponent (i)->isVisible(), children[i].visible);
    }

    EXPECT_NE (dynamic_cast<Gui::StripImageSlider*> (editor->getChildComponent (0)), nullptr);
    EXPECT_NE (dynamic_cast<Gui::StripImageSlider*> (editor->getChildComponent (1)), nullptr);
    EXPECT_NE (dynamic_cast<Gui::EmptyAreaButton*> (editor->getChildComponent (2)), nullptr);
    EXPECT_NE (dynamic_cast<Gui::About*> (editor->getChildComponent (3)), nullptr);

    // One editor per processor: the framework makes no second one while this one lives.
    EXPECT_EQ (processor.createEditorIfNeeded(), editor.get());
}

TEST (Editor, KnobsShowTheCurrentValuesAndMoveOnlyTheirOwnParameter)
{
    BrevimoTeskAudioProcessor processor;
    // Set before the editor exists, so the knob has to take its first value from the processor and
    // not from a later change notification.
    ProcessorDriver::setAmount (processor, "DeHarsh", 37.5f);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());

    auto& deBrevyKnob = knobAt (*editor, 0);
    auto& deHarshKnob = knobAt (*editor, 1);
    EXPECT_EQ (deHarshKnob.getValue(), 37.5);
    EXPECT_EQ (deBrevyKnob.getValue(), 0.0);
    EXPECT_EQ (deHarshKnob.getMinimum(), 0.0);
    EXPECT_EQ (deHarshKnob.getMaximum(), 100.0);
    // A tolerance, because an interval that has passed through a float is not exactly 0.01: the
    // nearest float is about 2.2e-10 away.
    EXPECT_NEAR (deHarshKnob.getInterval(), 0.01, 1.0e-9);

    // Synchronous notification runs the slider's listeners before setValue returns, so the
    // parameter can be read on the next line without a message loop.
    deBrevyKnob.setValue (12.34, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.parameterState.getRawParameterValue ("DeBrevy")->load(), 12.34f);
    EXPECT_FLOAT_EQ (processor.parameterState.getRawParameterValue ("DeHarsh")->load(), 37.5f);

    // Host automation reaches the knob the other way.
    ProcessorDriver::setAmount (processor, "DeHarsh", 80.0f);
    // Read straight after the change, so the knob must already have followed by the time setAmount
    // returns.
    EXPECT_EQ (deHarshKnob.getValue(), 80.0);
}

TEST (Editor, HeldPressOnTheLogoOpensTheAboutOverlayAtTheNextPaint)
{
    EditorInWindow fixture;
    auto& window = fixture.window;
    auto& about = fixture.about();

    window.moveTo (logo);
    window.paintWindow();
    EXPECT_FALSE (about.isVisible()) << "hovering opens nothing";

    // Starts at x = 100, left of the hot spot's edge at 270, and then drags onto the logo with the
    // button still down.
    window.press ({ 100, 40 });
    window.moveTo (logo);
    window.paintWindow();
    // Ends the drag, so that the press below counts as a new one begun on the hot spot.
    window.release();
    EXPECT_FALSE (about.isVisible()) << "a press begun outside the hot spot opens nothing";

    window.press (logo);
    EXPECT_FALSE (about.isVisible()) << "no mouse handler opens it";
    window.paintWindow();
    EXPECT_TRUE (about.isVisible());

    window.release();
    window.paintWindow();
    EXPECT_TRUE (about.isVisible()) << "releasing leaves it open";
}

TEST (Editor, ClosingReleasesTheAttachmentsFirstAndChangesNoParameter)
{
    BrevimoTeskAudioProcessor processor;
    ProcessorDriver::setAmount (processor, "DeHarsh", 37.5f);
    ProcessorDriver::setAmount (processor, "DeBrevy", 100.0f);

    // Attached after the two setAmount calls, so the count covers just the building and closing of
    // the editor.
    ParameterChangeCounter counter (processor);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    editor.reset();

    // An attachment outliving its knob would touch the freed slider here, which the sanitiser
    // build reports.
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
    EXPECT_EQ (counter.changes, 0);
    EXPECT_FLOAT_EQ (processor.parameterState.getRawParameterValue ("DeHarsh")->load(), 37.5f);
    EXPECT_FLOAT_EQ (processor.parameterState.getRawParameterValue ("DeBrevy")->load(), 100.0f);

    // With no active editor left, this builds a new one, whose knobs must recover both values from
    // the processor.
    std::unique_ptr<juce::AudioProcessorEditor> reopened (processor.createEditorIfNeeded());
    EXPECT_EQ (knobAt (*reopened, 1).getValue(), 37.5);
    EXPECT_EQ (knobAt (*reopened, 0).getValue(), 100.0);
}

TEST (Editor, PaintsTheWholeBackgroundAtHalfSize)
{
    BrevimoTeskAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    // The image starts fully transparent, so an opaque pixel at the end proves that something was
    // painted there.
    juce::Image image (juce::Image::ARGB, 662, 274, true);
    juce::Graphics g (image);
    editor->paintEntireComponent (g, false);

    // Light metal frame at the top edge, the dark panel inside, no black border left unpainted.
    EXPECT_GT (image.getPixelAt (331, 3).getBrightness(), 0.5f);
    EXPECT_LT (image.getPixelAt (100, 60).getBrightness(), 0.2f);
    // The last pixel of a 662 by 274 image; left unpainted it would have brightness 0 and fail.
    EXPECT_GT (image.getPixelAt (661, 273).getBrightness(), 0.3f);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 255);
}

TEST (Editor, PaintWithTheOverlayOpenNeverClosesIt)
{
    struct Case
    {
        const char* name;
        bool releaseAfterOpening;
        bool pressOnTheOverlay;
    };

    const Case cases[] = {
        { "the press that opened it still held on the hot spot", false, false },
        { "released after it opened, the pointer resting on the logo", true, false },
        { "a button held on the overlay over the logo", true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh fixture for each case, so every overlay starts hidden and no press carries over.
        EditorInWindow fixture;
        fixture.window.press (logo);
        fixture.window.paintWindow();
        ASSERT_TRUE (fixture.about().isVisible());

        if (c.releaseAfterOpening)
            fixture.window.release();

        // The overlay now covers the whole editor and is topmost, so this press at the same point
        // lands on it instead of on the hot spot.
        if (c.pressOnTheOverlay)
            fixture.window.press (logo);

        juce::Image image (juce::Image::ARGB, 662, 274, true);
        juce::Graphics g (image);

        for (int paint = 0; paint < 3; ++paint)
        {
            // Runs the editor's own paint without its children. Repeating it would also show a
            // paint that closes the overlay only on a later pass.
            fixture.editor->paint (g);
            EXPECT_TRUE (fixture.about().isVisible()) << "paint " << paint;
        }
    }
}

TEST (Editor, PressHeldStillOnTheLogoOpensTheOverlayWithinOneTimerInterval)
{
    // The hot spot's repaint timer, and room for a busy machine to deliver its tick late.
    constexpr double timerIntervalMs = 83.0;
    constexpr double marginMs = 120.0;
    constexpr int presses = 3;

    // The moment the overlay is made visible, not when the paint that did it ends: that paint
    // goes on to draw the overlay, whose first text may take a while to load its fonts.
    struct ShownClock : public juce::ComponentListener
    {
        // Called for hiding as well as showing; the check keeps the hide at the end of each round
        // from being recorded as an opening.
        void componentVisibilityChanged (juce::Component& component) override
        {
            if (component.isVisible())
                shownAt = juce::Time::getMillisecondCounterHiRes();
        }

        double shownAt = 0.0;
    };

    // Declared first, so that it outlives the overlay it listens to however the test ends.
    ShownClock clock;
    EditorInWindow fixture;
    fixture.about().addComponentListener (&clock);
    fixture.window.moveTo (logo);
    double slowest = 0.0;

    // The rounds idle for 150, 179 and 208 ms before pressing. Against an 83 ms interval these
    // leave remainders of 67, 13 and 42 ms.
    for (int press = 0; press < presses; ++press)
    {
        SCOPED_TRACE ("press " + std::to_string (press));

        // Let the timers run a while, so each press falls at another point of the hot spot's interval.
        fixture.window.paintAsAskedUntil ([] { return false; }, 150 + 29 * press);
        // The pointer has rested on the logo through that wait, so this also shows that timer
        // repaints alone do not open the overlay.
        ASSERT_FALSE (fixture.about().isVisible());

        // Zero means not shown yet. Without the reset, the previous round's time would end the
        // wait below at once.
        clock.shownAt = 0.0;
        const auto pressed = juce::Time::getMillisecondCounterHiRes();
        fixture.window.press (logo);
        // No mouse event follows the press, and the window paints only what it is asked to. The
        // 2000 ms timeout lies far above the 203 ms limit, so a slow opening still gets measured
        // and reported below.
        ASSERT_TRUE (fixture.window.paintAsAskedUntil ([&] { return clock.shownAt > 0.0; }, 2000));
        const auto elapsed = clock.shownAt - pressed;

        EXPECT_LT (elapsed, timerIntervalMs + marginMs);
        slowest = std::max (slowest, elapsed);

        fixture.window.release();
        // Hides the overlay again by hand, as releasing the button leaves it open and the next
        // round needs it hidden.
        fixture.about().setVisible (false);
    }

    std::cout << "slowest opening after a press held still: " << slowest << " ms\n";
}
