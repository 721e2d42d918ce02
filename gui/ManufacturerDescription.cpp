/*
 * Draws a translucent rounded card and arranges eight labels on it in three equal columns. The
 * constructor only attaches the labels, still empty; paint() gives them their text and style, and
 * resized() places them from the card's current size. A parent paints before its children, so text
 * set in paint() already shows in the same pass.
 */
#include "gui/ManufacturerDescription.h"

namespace
{
const juce::Colour cardColour { 0xfff5f5f5 };
constexpr float cardOpacity = 0.8f;
constexpr float cardCornerSize = 5.0f;

const juce::Colour textColour { 0xff555555 };
constexpr float textHeight = 16.0f;
constexpr float makerYearTextHeight = 14.0f;

constexpr int margin = 12;
constexpr int columnGap = 12;
constexpr int labelHeight = 20;
constexpr int rowStep = 23;
// Equals rowStep + labelHeight (23 + 20), so the second name follows directly under the first
// without a gap.
constexpr int secondNameRow = 43;
constexpr int makerYearRow = 69;
// Used only to centre the rows vertically. It has to cover the lowest label, which ends at
// makerYearRow + labelHeight = 89.
constexpr int blockHeight = 95;

const juce::String firstCreditName { "Ilse Brandvold" };
const juce::String secondCreditName { "Tomas Reyl" };
const juce::String copyrightYear { "2026" };

// The setters compare before they store, so applying equal values again repaints nothing.
void applyLabelSettings (juce::Label& label, const juce::String& text, float height, int style)
{
    label.setFont (juce::Font (height, style));
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, textColour);
    label.setJustificationType (juce::Justification::centred);
}
} // namespace

ManufacturerDescription::ManufacturerDescription()
{
    for (auto* label : { &versionLabel, &productionLabel, &makerLabel, &designLabel,
                         &creditNameLabel1, &creditNameLabel2, &productLabel, &makerYearLabel })
        addAndMakeVisible (*label);
}

ManufacturerDescription::~ManufacturerDescription() = default;

void ManufacturerDescription::paint (juce::Graphics& g)
{
    // The opacity applies to the colour already set, so it has to come second.
    g.setColour (cardColour);
    g.setOpacity (cardOpacity);

    juce::Path card;
    card.addRoundedRectangle (0.0f, 0.0f, (float) getWidth(), (float) getHeight(),
                              cardCornerSize, cardCornerSize, true, true, true, true);
    g.fillPath (card);

    const auto makerName = juce::String (JucePlugin_Manufacturer);
    // The sign takes two bytes in UTF-8, and a plain char literal given to juce::String is
    // expected to be ASCII, so the encoding is named explicitly.
    const auto copyrightSign = juce::String (juce::CharPointer_UTF8 ("\xc2\xa9"));

    // Runs on each paint, so a text changed elsewhere would be overwritten here at the next
    // repaint.
    applyLabelSettings (versionLabel, "Version " + juce::String (JucePlugin_VersionString), textHeight, juce::Font::plain);
    applyLabelSettings (productionLabel, "Production", textHeight, juce::Font::bold);
    applyLabelSettings (designLabel, "Design & DSP", textHeight, juce::Font::bold);
    applyLabelSettings (makerLabel, makerName, textHeight, juce::Font::plain);
    applyLabelSettings (creditNameLabel1, firstCreditName, textHeight, juce::Font::plain);
    applyLabelSettings (creditNameLabel2, secondCreditName, textHeight, juce::Font::plain);
    applyLabelSettings (productLabel, JucePlugin_Name, textHeight, juce::Font::bold);
    applyLabelSettings (makerYearLabel, copyrightSign + " " + copyrightYear + " " + makerName, makerYearTextHeight, juce::Font::plain);
}

void ManufacturerDescription::resized()
{
    // Integer divisions truncate toward zero, also for a panel smaller than the margins.
    const auto columnWidth = (getWidth() - 2 * margin - 2 * columnGap) / 3;
    // A card 182 high gives (182 - 95) / 2 = 43 for the first row, and the other rows are offsets
    // from it.
    const auto top = (getHeight() - blockHeight) / 2;

    // For a card 551 wide each column gets (551 - 24 - 24) / 3 = 167, so the columns start at 12,
    // 191 and 370. The pixels lost in the division widen the right margin, here to 14.
    const auto left = margin;
    const auto middle = left + columnWidth + columnGap;
    const auto right = middle + columnWidth + columnGap;

    productionLabel.setBounds (left, top, columnWidth, labelHeight);
    makerLabel.setBounds (left, top + rowStep, columnWidth, labelHeight);

    versionLabel.setBounds (middle, top, columnWidth, labelHeight);
    productLabel.setBounds (middle, top + rowStep, columnWidth, labelHeight);
    makerYearLabel.setBounds (middle, top + makerYearRow, columnWidth, labelHeight);

    designLabel.setBounds (right, top, columnWidth, labelHeight);
    creditNameLabel1.setBounds (right, top + rowStep, columnWidth, labelHeight);
    creditNameLabel2.setBounds (right, top + secondNameRow, columnWidth, labelHeight);
}
