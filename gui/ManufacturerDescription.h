#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The credits card in the middle of the About overlay: a translucent rounded card with eight
    centred one-line labels in three columns (production, product and version, design and DSP). */
class ManufacturerDescription : public juce::Component
{
public:
    ManufacturerDescription();
    ~ManufacturerDescription() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Label versionLabel;
    juce::Label productionLabel;
    juce::Label makerLabel;
    juce::Label designLabel;
    juce::Label creditNameLabel1;
    juce::Label creditNameLabel2;
    juce::Label productLabel;
    juce::Label makerYearLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ManufacturerDescription)
};
