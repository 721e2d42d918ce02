#include "gui/EmptyAreaButton.h"

namespace Gui
{
namespace
{
// About twelve polls a second, so a press held without moving is seen within one interval.
constexpr int repaintIntervalMs = 83;
} // namespace

EmptyAreaButton::EmptyAreaButton()
{
    startTimer (repaintIntervalMs);
}

EmptyAreaButton::~EmptyAreaButton() = default;

void EmptyAreaButton::paint (juce::Graphics&)
{
    // Nothing: the logo of the editor's background shows through.
}

void EmptyAreaButton::timerCallback()
{
    // The hot spot is not opaque, so this also repaints the editor under it, where the poll runs.
    repaint();
}
} // namespace Gui
