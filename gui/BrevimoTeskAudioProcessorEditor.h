#pragma once

#include "engine/BrevimoTeskAudioProcessor.h"
#include "gui/About.h"
#include "gui/EmptyAreaButton.h"
#include "gui/StripImageSlider.h"

/** The plug-in's fixed 662 by 274 window: the background picture, the DeBrevy and DeHarsh knobs,
    the hot spot over the logo and the About overlay it opens. */
class BrevimoTeskAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit BrevimoTeskAudioProcessorEditor (BrevimoTeskAudioProcessor& processorToEdit);
    ~BrevimoTeskAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    BrevimoTeskAudioProcessor& pluginProcessor;

    Gui::StripImageSlider deBrevySlider;
    Gui::StripImageSlider deHarshSlider;
    Gui::EmptyAreaButton emptyAreaButton;
    Gui::About about;

    juce::Image backgroundImage;
    juce::Image stripImage;

    // Made after the knobs and released before them, so no attachment outlives its knob.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> deHarshAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> deBrevyAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrevimoTeskAudioProcessorEditor)
};
