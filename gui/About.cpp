#include "gui/About.h"

namespace Gui
{
namespace
{
// About twelve polls a second, so a press held on the click catcher is seen within one interval.
constexpr int repaintIntervalMs = 83;

const juce::Colour linkColour { 0xff555555 };
constexpr float linkTextHeight = 16.0f;

constexpr double panelWidthDivisor = 1.2;
constexpr double panelHeightDivisor = 1.5;
constexpr int linkSideMargin = 12;
constexpr double linkRaise = 35.0;
constexpr int linkHeight = 20;
} // namespace

bool isPastLaunchGuard (juce::uint32 now, juce::uint32 lastLaunchTime, juce::uint32 guardMs) noexcept
{
    // Unsigned subtraction gives the true elapsed time also across the counter's wrap-around.
    return now - lastLaunchTime > guardMs;
}

About::About()
    : siteUrl (BREVIMO_WEBSITE)
{
    startTimer (repaintIntervalMs);

    addAndMakeVisible (background);
    addAndMakeVisible (description);
    addAndMakeVisible (clickCatcher);
    addAndMakeVisible (linkLabel);

    linkLabel.setFont (juce::Font (linkTextHeight, juce::Font::plain));
    linkLabel.setText (siteUrl.getDomain(), juce::dontSendNotification);
    linkLabel.setColour (juce::Label::textColourId, linkColour);
    linkLabel.setJustificationType (juce::Justification::centred);
    linkLabel.addMouseListener (this, false);
}

About::~About() = default;

void About::mouseEnter (const juce::MouseEvent& event)
{
    if (event.eventComponent == &linkLabel)
        setLinkUnderlined (true);
}

void About::mouseExit (const juce::MouseEvent& event)
{
    if (event.eventComponent == &linkLabel)
        setLinkUnderlined (false);
}

void About::mouseUp (const juce::MouseEvent& event)
{
    if (event.eventComponent != &linkLabel || event.mouseWasDraggedSinceMouseDown())
        return;

    const auto now = juce::Time::getMillisecondCounter();

    if (! isPastLaunchGuard (now, lastLaunchTime, launchGuardMs))
        return;

    // Nothing is shown when no browser opens; the guard counts the attempt all the same.
    siteUrl.launchInDefaultBrowser();
    lastLaunchTime = now;
}

void About::paint (juce::Graphics&)
{
    // The overlay closes by polling here rather than in a mouse handler; its own repaint timer
    // keeps this running while a button is held still on the click catcher.
    if (clickCatcher.isMouseButtonDown() && isVisible())
        setVisible (false);
}

void About::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    background.setBounds (0, 0, width, height);

    // Kept unrounded until each value is set, so the link sits where the exact panel edge puts it.
    const auto panelWidth = width / panelWidthDivisor;
    const auto panelHeight = height / panelHeightDivisor;
    const auto panelLeft = (width / 2) - panelWidth * 0.5;
    const auto panelTop = (height / 2) - panelHeight * 0.5;

    description.setBounds ((int) panelLeft, (int) panelTop, (int) panelWidth, (int) panelHeight);
    clickCatcher.setBounds (0, 0, width, height);
    linkLabel.setBounds (linkSideMargin, (int) (panelTop + panelHeight - linkRaise), width - 2 * linkSideMargin, linkHeight);
}

void About::timerCallback()
{
    // A hidden overlay's repaint request is dropped by the framework, so this paints nothing then.
    repaint();
}

void About::setLinkUnderlined (bool shouldBeUnderlined)
{
    auto font = linkLabel.getFont();
    font.setUnderline (shouldBeUnderlined);
    linkLabel.setFont (font);
}
} // namespace Gui
