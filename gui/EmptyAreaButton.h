#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The invisible hot spot over the logo. It handles no mouse event: the editor polls
    isMouseButtonDown() while painting, and the hot spot's own repaints keep that poll running. */
class EmptyAreaButton : public juce::Component, public juce::Timer
{
public:
    EmptyAreaButton();
    ~EmptyAreaButton() override;

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmptyAreaButton)
};
} // namespace Gui
