#pragma once

#include "gui/AboutBackGround.h"
#include "gui/ManufacturerDescription.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** True when a link click at the millisecond counter's value now may open the browser: more than
    guardMs have passed since lastLaunchTime, counted in the counter's own wrapping 32 bits. */
bool isPastLaunchGuard (juce::uint32 now, juce::uint32 lastLaunchTime, juce::uint32 guardMs) noexcept;

/** The About overlay over the whole editor: the dimmer, the credits card and a link to the maker's
    web site. The editor shows it; a press anywhere but on the link hides it again, found while
    painting rather than in a mouse handler. */
class About : public juce::Component, public juce::Timer
{
public:
    About();
    ~About() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void timerCallback() override;

private:
    void setLinkUnderlined (bool shouldBeUnderlined);

    AboutBackGround background;
    ManufacturerDescription description;
    juce::Component clickCatcher;
    juce::Label linkLabel;
    juce::URL siteUrl;
    juce::uint32 lastLaunchTime = 0;
    const juce::uint32 launchGuardMs = 300;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (About)
};
} // namespace Gui
