/*
 * Lays out the fixed-size plug-in window, draws its back plate and ties two filmstrip knobs to
 * their parameters. The constructor binds the knobs, then sets the size, which runs resized(), and
 * only then adds the children. A press on the hot spot is noticed in paint(), which shows the
 * overlay; the overlay hides itself again.
 */
#include "gui/BrevimoTeskAudioProcessorEditor.h"
#include "engine/ParameterLayout.h"

#include <BinaryData.h>

namespace
{
constexpr int editorWidth = 662;
constexpr int editorHeight = 274;
constexpr int deBrevyKnobX = 132;
constexpr int deHarshKnobX = 419;
constexpr int knobRaise = 2;
constexpr int hotSpotWidth = 122;
constexpr int hotSpotHeight = 96;
// These two offsets are half of hotSpotWidth and hotSpotHeight (122 / 2 and 96 / 2), which centres
// the hot spot; change them together.
constexpr int hotSpotLeftOfCentre = 61;
constexpr int hotSpotAboveCentre = 48;

juce::Image knobStrip()
{
    // The cache returns the image it already holds for this data, so the repeated calls share one
    // decoded strip.
    return juce::ImageCache::getFromMemory (BinaryData::knobStripImage_png, BinaryData::knobStripImage_pngSize);
}
} // namespace

BrevimoTeskAudioProcessorEditor::BrevimoTeskAudioProcessorEditor (BrevimoTeskAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit)
    , pluginProcessor (processorToEdit)
    , deBrevySlider (pluginProcessor.parameterState.getParameter (ParameterIds::deBrevy), {}, knobStrip())
    , deHarshSlider (pluginProcessor.parameterState.getParameter (ParameterIds::deHarsh), {}, knobStrip())
    , backgroundImage (juce::ImageCache::getFromMemory (BinaryData::BackPlate_png, BinaryData::BackPlate_pngSize))
    , stripImage (knobStrip())
{
    deHarshAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (pluginProcessor.parameterState, ParameterIds::deHarsh, deHarshSlider);
    deBrevyAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (pluginProcessor.parameterState, ParameterIds::deBrevy, deBrevySlider);

    // Calls resized() at once, which reads the strip's width, so stripImage has to be loaded in
    // the initialiser list.
    setSize (editorWidth, editorHeight);
    setResizable (false, false);

    addAndMakeVisible (deBrevySlider);
    addAndMakeVisible (deHarshSlider);
    addAndMakeVisible (emptyAreaButton);
    // Added hidden, and last, so that once shown it lies above the knobs and the hot spot.
    addChildComponent (about);
}

BrevimoTeskAudioProcessorEditor::~BrevimoTeskAudioProcessorEditor() = default;

void BrevimoTeskAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);

    const auto backgroundWidth = backgroundImage.getWidth();
    const auto backgroundHeight = backgroundImage.getHeight();
    // The plate is drawn at half its pixel size, so a 1324 by 548 picture would exactly fill the
    // window.
    g.drawImage (backgroundImage, 0, 0, backgroundWidth / 2, backgroundHeight / 2, 0, 0, backgroundWidth, backgroundHeight);

    // The overlay opens by polling here rather than through a mouse handler; the hot spot's own
    // repaint timer makes sure this runs while a button is held on it.
    if (emptyAreaButton.isMouseButtonDown() && ! about.isVisible())
        about.setVisible (true);
}

void BrevimoTeskAudioProcessorEditor::resized()
{
    const auto halfWidth = getWidth() / 2;
    const auto halfHeight = getHeight() / 2;
    const auto knobSize = stripImage.getWidth() / 2;
    const auto knobY = halfHeight - knobSize / 2 - knobRaise;

    deBrevySlider.setBounds (deBrevyKnobX, knobY, knobSize, knobSize);
    deHarshSlider.setBounds (deHarshKnobX, knobY, knobSize, knobSize);
    about.setBounds (0, 0, getWidth(), getHeight());
    emptyAreaButton.setBounds (halfWidth - hotSpotLeftOfCentre, halfHeight - hotSpotAboveCentre, hotSpotWidth, hotSpotHeight);
}
