#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
/** A rotary knob drawn from a filmstrip of 101 frames made at twice its size, with a small box
    showing its value at its lower edge while the pointer is over it or dragging it. */
class StripImageSlider : public juce::Slider
{
public:
    /** The parameter is not owned and may be null; it only picks the text rule of the value box. */
    StripImageSlider (juce::AudioProcessorParameterWithID* parameter, const juce::String& suffix, const juce::Image& stripImage);
    ~StripImageSlider() override;

    void paint (juce::Graphics& g) override;

    /** The text of the value box for the knob's current value. */
    juce::String valueBoxText() const;

private:
    juce::AudioProcessorParameterWithID* parameter;
    juce::String suffix;
    juce::Image stripImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StripImageSlider)
};
} // namespace Gui
