#include "gui/AboutBackGround.h"

namespace
{
const juce::Colour dimmerColour { 0xff555555 };
constexpr float dimmerOpacity = 0.8f;
} // namespace

void AboutBackGround::paint (juce::Graphics& g)
{
    // The opacity applies to the colour already set, so it has to come second.
    g.setColour (dimmerColour);
    g.setOpacity (dimmerOpacity);
    g.fillAll();
}
