#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The About overlay's dimmer: a translucent grey over the whole overlay, through which the editor
    stays faintly visible. */
class AboutBackGround : public juce::Component
{
public:
    AboutBackGround() = default;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutBackGround)
};
