/*
 * Tests the strip-image knob by painting it and comparing pixels with a picture built here from
 * the same strip. BoundKnob ties a knob to a real processor parameter, and KnobInWindow adds a
 * window that supplies pointer events and records repaint requests. The tests go from the choice
 * of frame, through the text and drawing of the value box, to when the box appears and how far a
 * drag moves the value. Those that press the button first let time pass, so the press counts as a
 * single click.
 */
#include "engine/BrevimoTeskAudioProcessor.h"
#include "engine/ParameterLayout.h"
#include "gui/StripImageSlider.h"
#include "tests/HeadlessWindow.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
constexpr int knobSide = 111;
constexpr int frameSide = 223;
// Frames are numbered 0 to 100, so the last one starts at row 22300.
constexpr int lastFrameRow = 100 * frameSide;

// Where the editor puts its right knob, so a drag has room to leave it.
const juce::Rectangle<int> knobBounds { 419, 80, knobSide, knobSide };

// The value box of a 111 by 111 knob: its top row, its height and the column it is centred on.
constexpr int boxTop = 97;
// Top row 97 plus 14 rows ends at 111, flush with the knob's lower edge.
constexpr int boxHeight = 14;
constexpr int boxCentreX = 55;
const juce::Colour boxFill { 0xff555555 };
const juce::Colour boxOutline { 0xff808080 };

// Long enough after any earlier press that a new one is not taken for a double-click, which
// would return the knob to its default.
constexpr int doubleClickGapMs = 2000;

// Goes through the image cache, so the many calls in these tests share one decoded strip and do
// not decode it again each time.
juce::Image knobStrip()
{
    return juce::ImageCache::getFromMemory (BinaryData::knobStripImage_png, BinaryData::knobStripImage_pngSize);
}

/** The strip's frame that begins at sourceRow, scaled into the knob's picture area (0, 2, 111, 109)
    over the given background: what a knob showing that frame must look like. */
juce::Image expectedKnob (int sourceRow, juce::Colour background)
{
    // Starts fully clear, so filling with transparentBlack leaves it as an unpainted backdrop, as
    // in a snapshot without a window.
    juce::Image image (juce::Image::ARGB, knobSide, knobSide, true);
    juce::Graphics g (image);
    g.fillAll (background);
    // Scales by 111/223 across and 109/223 down, then shifts by 2 rows. The tests ask for zero
    // differing pixels, so this must be the same transform the knob uses; a small change in scale
    // would alter the blending everywhere.
    g.drawImageTransformed (knobStrip().getClippedImage ({ 0, sourceRow, frameSide, frameSide }),
                            juce::AffineTransform::scale ((float) knobSide / frameSide, (float) (knobSide - 2) / frameSide)
                                .translated (0.0f, 2.0f));
    return image;
}

// The size of the first image sets the area compared, so both should be equally large. The default
// for except is an empty rectangle, which contains no pixel and so leaves nothing out.
int countDifferentPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> except = {})
{
    int differences = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! except.contains (x, y) && a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++differences;

    return differences;
}

/** A knob bound to the processor's "DeHarsh" as the editor binds it. */
struct BoundKnob
{
    BoundKnob()
    {
        knob.setSize (knobSide, knobSide);
    }

    void setParameter (float value)
    {
        // Goes through the parameter and not the knob, so the attachment has to carry the value
        // over.
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    }

    // The order of these members matters. Each is built from those above it, and destruction runs
    // in reverse, so the attachment lets go of the knob and the parameter while both still exist.
    BrevimoTeskAudioProcessor processor;
    juce::RangedAudioParameter& parameter { *processor.parameterState.getParameter (ParameterIds::deHarsh) };
    Gui::StripImageSlider knob { &parameter, {}, knobStrip() };
    juce::AudioProcessorValueTreeState::SliderAttachment attachment { processor.parameterState, ParameterIds::deHarsh, knob };
};

/** A bound knob in an editor-sized window, with the pointer driven through the window's peer. */
struct KnobInWindow : BoundKnob
{
    KnobInWindow()
    {
        // The window shows the knob but does not own it; BoundKnob does.
        window.addAndMakeVisible (knob);
        knob.setBounds (knobBounds);
    }

    juce::Image paintKnob()
    {
        return window.paintWindow().getClippedImage (knobBounds);
    }

    bool showsValueBox()
    {
        // Tests one pixel of the box's top outline, in the column the box is centred on, so it
        // works whatever the width of the text.
        return paintKnob().getPixelAt (boxCentreX, boxTop) == boxOutline;
    }

    bool knobRepaintRequested()
    {
        // A request counts if a single area covers the whole knob; several smaller areas that
        // cover it together do not.
        for (const auto& area : window.takeRepaintRequests())
            if (area.contains (knobBounds))
                return true;

        return false;
    }

    // Declared in the derived struct, so it is destroyed before the knob that was added to it.
    HeadlessWindow window { 662, 274 };
};

bool isGrey (juce::Colour colour)
{
    return colour.getRed() == colour.getGreen() && colour.getGreen() == colour.getBlue();
}
} // namespace

TEST (StripImageSlider, ShowsTheFrameOfTheValuesPartOfTheRangeWithTheEndInTheLastFrame)
{
    struct Case
    {
        float value;
        // Top row of the expected frame in the strip: value 37.5 falls in frame 37, and 37 * 223 =
        // 8251.
        int sourceRow; // 223 times the frame
    };

    // The rows follow the value's part of the range times 101, rounded down and held at 100. So
    // 0.99 gives 0.9999 and frame 0, 1.0 gives 1.01 and frame 1, 99.0 gives 99.99 and frame 99,
    // and 99.01 gives 100.0001 and frame 100. The end of the range gives 101 and is held at 100.
    const Case cases[] = {
        { 0.0f, 0 },
        { 0.99f, 0 },
        { 1.0f, 223 },
        { 37.5f, 8251 },
        { 50.0f, 11150 },
        { 99.0f, 22077 },
        { 99.01f, lastFrameRow },
        { 100.0f, lastFrameRow },
    };

    BoundKnob fixture;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.value).toStdString());
        fixture.setParameter (c.value);
        // Stops here if the knob did not follow, because the picture would then be compared
        // against the wrong value.
        ASSERT_NEAR (fixture.knob.getValue(), c.value, 1.0e-4) << "the attachment moves the knob";

        const auto painted = fixture.knob.createComponentSnapshot (fixture.knob.getLocalBounds());
        EXPECT_EQ (countDifferentPixels (painted, expectedKnob (c.sourceRow, juce::Colours::transparentBlack)), 0);

        // The neighbouring frames must look different, or the comparison above would prove nothing.
        for (const auto neighbour : { c.sourceRow - frameSide, c.sourceRow + frameSide })
        {
            // Frame 0 has no neighbour above it and frame 100 none below, so those two rows check
            // one side.
            if (neighbour >= 0 && neighbour <= lastFrameRow)
            {
                EXPECT_GT (countDifferentPixels (painted, expectedKnob (neighbour, juce::Colours::transparentBlack)), 0) << neighbour;
            }
        }
    }
}

TEST (StripImageSlider, UnboundKnobWithoutIntervalStillShowsItsValuesFrame)
{
    // An unbound slider keeps the framework's range 0 to 10 with no interval.
    Gui::StripImageSlider knob (nullptr, {}, knobStrip());
    knob.setSize (knobSide, knobSide);

    // The same rule on a range of 0 to 10: the value 5 is half the range, 0.5 * 101 = 50.5, which
    // gives frame 50.
    const struct
    {
        double value;
        int sourceRow;
    } cases[] = { { 0.0, 0 }, { 5.0, 50 * frameSide }, { 10.0, lastFrameRow } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        knob.setValue (c.value);
        const auto painted = knob.createComponentSnapshot (knob.getLocalBounds());
        EXPECT_EQ (countDifferentPixels (painted, expectedKnob (c.sourceRow, juce::Colours::transparentBlack)), 0);
    }
}

TEST (StripImageSlider, ValueBoxTextFollowsTheParameterKindSuffixAndThousandsRules)
{
    // One parameter of each kind. The choice starts at index 2, "Hard", and the range of the float
    // parameter reaches past 999 so that the thousands form can be tested.
    juce::AudioParameterFloat floatParameter (juce::ParameterID { "Level", 1 }, "Level", -2000.0f, 2000.0f, 0.0f);
    juce::AudioParameterChoice choiceParameter (juce::ParameterID { "Mode", 1 }, "Mode", { "Soft", "Medium", "Hard" }, 2);
    juce::AudioParameterBool boolParameter (juce::ParameterID { "Active", 1 }, "Active", true);

    struct Case
    {
        // Null stands for a knob without a parameter, whose text is the suffix alone.
        juce::AudioProcessorParameterWithID* parameter;
        const char* suffix;
        double value;
        const char* expected;
    };

    // The float parameter stays at 0 throughout: the text follows the knob's own value.
    const Case cases[] = {
        { &floatParameter, "", 0.0, "0" },
        { &floatParameter, "", 0.01, "0.01" },
        { &floatParameter, "", 37.5, "37.5" },
        { &floatParameter, "", 99.99, "99.99" },
        { &floatParameter, "", 100.0, "100" },
        { &floatParameter, "", 0.125, "0.13" },
        { &floatParameter, "", -0.125, "-0.13" },
        { &floatParameter, "", 12.344, "12.34" },
        { &floatParameter, "db", -12.0, "-12.0 db" },
        { &floatParameter, "db", 3.5, "3.5 db" },
        { &floatParameter, "dB", -12.0, "-12 dB" },
        { &floatParameter, "Hz", 1500.0, "1.50 kHz" },
        { &floatParameter, "Hz", 999.0, "999 Hz" },
        { &floatParameter, "Hz", 999.01, "1.00 kHz" },
        { &floatParameter, "db", 2000.0, "2.00 kdb" },
        { &floatParameter, "", 1500.0, "1.50" },
        { &floatParameter, "", 999.01, "1.00" },
        { &choiceParameter, "db", 37.5, "Hard" },
        { &boolParameter, "db", 37.5, " db" },
        { nullptr, "db", 37.5, " db" },
        { nullptr, "", 37.5, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.value).toStdString() + " '" + c.suffix + "'");
        Gui::StripImageSlider knob (c.parameter, c.suffix, {});
        // Without an interval the knob does not snap, so values such as 0.125 and 999.01 reach the
        // text unrounded.
        knob.setRange (-2000.0, 2000.0);
        knob.setValue (c.value);
        // The suffix is matched by case: -12 gives "-12.0 db" but "-12 dB". Above 999 the value is
        // divided by 1000 and shown with two decimals, so 999.01 becomes 1.00, and the k appears
        // only together with a suffix. Halves round away from zero, 0.125 to 0.13 and -0.125 to
        // -0.13. A choice shows its own text, "Hard", and ignores both the knob's value and the
        // suffix.
        EXPECT_EQ (knob.valueBoxText(), juce::String (c.expected));
    }
}

TEST (StripImageSlider, DrawsItsValueBoxCentredAtItsLowerEdgeOnlyWhileThePointerIsOverIt)
{
    KnobInWindow fixture;
    fixture.setParameter (37.5f);

    // Kept as the reference for the end of the test, where everything outside the box must still
    // look like this.
    const auto away = fixture.paintKnob();
    EXPECT_EQ (countDifferentPixels (away, expectedKnob (8251, juce::Colours::black)), 0) << "no box without the pointer";

    fixture.window.moveTo (knobBounds.getCentre());
    ASSERT_TRUE (fixture.knob.isMouseOverOrDragging());
    const auto over = fixture.paintKnob();

    // The scan sets left at the first outline pixel and right at each later one, so right ends on
    // the last. If it found fewer than two, one of them stays -1 and the assertions below stop the
    // test.
    int left = -1;
    int right = -1;

    for (int x = 0; x < knobSide; ++x)
        if (over.getPixelAt (x, boxTop) == boxOutline)
            (left < 0 ? left : right) = x;

    ASSERT_GE (left, 0);
    ASSERT_GT (right, left);

    const juce::Rectangle<int> box (left, boxTop, right - left + 1, boxHeight);
    // The half width is rounded down: a box 29 pixels wide would start at 55 - 14 = 41.
    EXPECT_EQ (box.getX(), boxCentreX - box.getWidth() / 2);
    EXPECT_EQ (box.getBottom(), knobSide);

    // Measured at height 14 plus 4 pixels; a layout measures within a pixel of the font's advance.
    const auto text = fixture.knob.valueBoxText();
    EXPECT_EQ (text, "37.5");
    EXPECT_NEAR (box.getWidth() - 4, juce::Font (14.0f).getStringWidthFloat (text), 1.0f);

    for (int y = box.getY(); y < box.getBottom(); ++y)
    {
        for (int x = box.getX(); x < box.getRight(); ++x)
        {
            const auto onOutline = x == box.getX() || x == box.getRight() - 1 || y == box.getY() || y == box.getBottom() - 1;
            const auto pixel = over.getPixelAt (x, y);

            if (onOutline)
            {
                EXPECT_EQ (pixel, boxOutline) << x << ", " << y;
            }
            else
            {
                // White text blended over the fill gives greys between the fill and white, so a
                // tint or anything darker than the fill means the picture shows through.
                EXPECT_TRUE (isGrey (pixel) && pixel.getRed() >= boxFill.getRed()) << x << ", " << y << ": " << pixel.toString();
            }
        }
    }

    // The text: white, centred in the box, and drawn smaller than it was measured.
    auto ink = juce::Rectangle<int>();
    auto whitePixels = 0;

    for (int y = box.getY() + 1; y < box.getBottom() - 1; ++y)
    {
        for (int x = box.getX() + 1; x < box.getRight() - 1; ++x)
        {
            const auto pixel = over.getPixelAt (x, y);

            if (pixel == juce::Colours::white)
                ++whitePixels;

            // The threshold lies above the fill and the outline, so it picks up pixels mostly
            // covered by text. The first one replaces the empty rectangle, because a union with
            // that would stretch the area to the corner at 0, 0.
            if (pixel.getRed() > 0xc0)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
        }
    }

    EXPECT_GT (whitePixels, 0);
    EXPECT_NEAR (ink.toFloat().getCentreX(), box.toFloat().getCentreX(), 1.5f);
    EXPECT_NEAR (ink.toFloat().getCentreY(), box.toFloat().getCentreY(), 1.5f);
    // The measurement used height 14, so text no wider than at height 12 shows that it was drawn
    // smaller and keeps a margin in the box.
    EXPECT_LE (ink.getWidth(), juce::Font (12.0f).getStringWidthFloat (text));

    EXPECT_EQ (countDifferentPixels (over, away, box), 0) << "the box changes nothing outside itself";
}

TEST (StripImageSlider, KeepsItsValueBoxThroughADragThatLeavesItAndDropsItOnReleaseOutside)
{
    enum Action
    {
        moveOnto,
        moveOff,
        pressOnto,
        release
    };

    struct Step
    {
        const char* name;
        Action action;
        bool boxShown;
        // True means that a repaint request is required. False leaves it open: the step is not
        // checked for one.
        bool repaints;
    };

    const Step steps[] = {
        { "pointer enters", moveOnto, true, true },
        { "pointer leaves", moveOff, false, true },
        { "pointer returns", moveOnto, true, true },
        { "button pressed on the knob", pressOnto, true, true },
        { "dragged off with the button held", moveOff, true, false },
        { "released outside", release, false, true },
    };

    KnobInWindow fixture;
    const auto onKnob = knobBounds.getCentre();
    // Inside the window of 662 by 274 but right of and above the knob, so the window still
    // receives the pointer.
    const auto offKnob = juce::Point<int> (600, 40);
    fixture.window.letTimePass (doubleClickGapMs);
    // Called to clear requests left over from building the window; the result is not needed.
    fixture.knobRepaintRequested();

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);

        switch (step.action)
        {
            case moveOnto:
                fixture.window.moveTo (onKnob);
                break;
            case moveOff:
                fixture.window.moveTo (offKnob);
                break;
            case pressOnto:
                fixture.window.press (onKnob);
                break;
            case release:
                fixture.window.release();
                break;
        }

        if (step.repaints)
        {
            EXPECT_TRUE (fixture.knobRepaintRequested()) << "the box only changes on screen through a repaint";
        }

        // Drops what this step left behind, so the next step is judged by its own requests.
        fixture.window.takeRepaintRequests();
        // This paints the window afresh and would show the box even if no repaint had been asked
        // for, which is why the request is checked separately above.
        EXPECT_EQ (fixture.showsValueBox(), step.boxShown);
    }
}

// Movement to the right and upwards adds up, and 250 pixels cover the full range of 100. So 125
// pixels right give 50, 75 up give 30, and 25 of each give 20. Left and down by 20 each would give
// -16 and is held at 0. Screen y grows downwards, hence the negative y for up.
TEST (StripImageSlider, DragRightOrUpMovesTheBoundParameterAcross250Pixels)
{
    struct Case
    {
        const char* name;
        juce::Point<int> movement;
        float expected;
    };

    const Case cases[] = {
        { "right", { 125, 0 }, 50.0f },
        { "up", { 0, -75 }, 30.0f },
        { "right and up", { 25, -25 }, 20.0f },
        { "left and down, below the start", { -20, 20 }, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new fixture for each case, so each drag starts from the default of 0.
        KnobInWindow fixture;
        const auto start = knobBounds.getCentre();

        fixture.window.letTimePass (doubleClickGapMs);
        fixture.window.press (start);
        fixture.window.moveTo (start + c.movement);
        fixture.window.release();

        EXPECT_NEAR (fixture.knob.getValue(), c.expected, 0.01);
        // The knob's value must also have reached the parameter, converted back from its 0 to 1
        // form, and match it exactly as a float.
        EXPECT_EQ (fixture.parameter.convertFrom0to1 (fixture.parameter.getValue()), (float) fixture.knob.getValue());
    }
}
