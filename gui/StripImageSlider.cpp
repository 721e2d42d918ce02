#include "gui/StripImageSlider.h"

#include <cmath>

namespace Gui
{
namespace
{
constexpr int frameCount = 101;
constexpr int lastFrame = frameCount - 1;

// The frame is drawn this far below the knob's top, and as much shorter than the half-size frame.
constexpr int frameDrop = 2;

constexpr int valueBoxHeight = 14;
constexpr int valueBoxPadding = 4;
constexpr float valueBoxMaximumTextWidth = 120.0f;
constexpr float valueBoxMeasuringFontHeight = 14.0f;
constexpr float valueBoxFontHeight = 12.0f;
const juce::Colour valueBoxFill { 0xff555555 };
const juce::Colour valueBoxOutline { 0xff808080 };
const juce::Colour valueBoxTextColour { 0xffffffff };

constexpr float thousandsThreshold = 999.0f;
const juce::String decibelSuffix { "db" };

/** The frame for a value: the range is cut into one part per frame, the start shows frame 0 and the
    end falls into the last frame. */
int frameIndex (double start, double end, double interval, double value)
{
    if (value == start)
        return 0;

    const auto length = juce::jmax (end, start) - start;

    if (length <= 0.0)
        return 0;

    // An unbound slider has no interval; its frames then follow the value continuously.
    const auto index = interval > 0.0 ? ((value - start) / interval) / ((length / interval) / frameCount)
                                      : (value - start) / length * frameCount;

    // Capped before the conversion, which would be undefined for a value beyond int's range.
    return static_cast<int> (juce::jlimit (0.0, static_cast<double> (lastFrame), index));
}
} // namespace

StripImageSlider::StripImageSlider (juce::AudioProcessorParameterWithID* parameterToShow, const juce::String& unitSuffix, const juce::Image& strip)
    : juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)
    , parameter (parameterToShow)
    , suffix (unitSuffix)
    , stripImage (strip)
{
}

StripImageSlider::~StripImageSlider() = default;

void StripImageSlider::paint (juce::Graphics& g)
{
    const auto side = juce::jmin (getWidth(), getHeight());
    const auto centreX = getWidth() / 2;
    const auto left = centreX - side / 2;

    const auto stripWidth = stripImage.getWidth();
    const auto stripHeight = stripImage.getHeight();
    const auto frame = frameIndex (getMinimum(), getMaximum(), getInterval(), getValue());
    const auto sourceY = frame * (stripHeight / frameCount);

    g.drawImage (stripImage,
                 left, frameDrop, stripWidth / 2, stripHeight / (2 * frameCount) - frameDrop,
                 0, sourceY, stripWidth, stripWidth);

    if (! isMouseOverOrDragging())
        return;

    const auto text = valueBoxText();

    // Measured larger than it is drawn, which leaves a margin either side of the drawn text.
    juce::AttributedString measured;
    measured.append (text, juce::Font (valueBoxMeasuringFontHeight), juce::Colours::black);
    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (measured, valueBoxMaximumTextWidth);
    const auto boxWidth = static_cast<int> (layout.getWidth()) + valueBoxPadding;

    const juce::Rectangle<int> box (centreX - boxWidth / 2, side - valueBoxHeight, boxWidth, valueBoxHeight);

    g.setColour (valueBoxFill);
    g.fillRect (box);
    g.setFont (valueBoxFontHeight);
    g.setColour (valueBoxOutline);
    g.drawRect (box, 1);
    g.setColour (valueBoxTextColour);
    g.drawFittedText (text, box, juce::Justification::centred, 1, 0.0f);
}

juce::String StripImageSlider::valueBoxText() const
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        return choice->getCurrentChoiceName();

    juce::String text;
    auto thousands = false;
    auto whole = false;

    if (dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr)
    {
        const auto rounded = static_cast<float> (std::round (getValue() * 100.0) / 100.0);
        thousands = rounded > thousandsThreshold;
        const auto shown = thousands ? rounded / 1000.0f : rounded;
        whole = shown == std::trunc (shown);
        text = juce::String (shown, thousands ? 2 : 0);
    }

    if (suffix.isNotEmpty())
    {
        if (! thousands && whole && suffix == decibelSuffix)
            text << ".0";

        text << " ";

        if (thousands)
            text << "k";

        text << suffix;
    }

    return text;
}
} // namespace Gui
