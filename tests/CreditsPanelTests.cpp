/*
 * Checks the credits panel's labels, layout and painting. The layout tests use a bare panel and
 * read its children's bounds; the painting tests put it in a headless window, which collects
 * repaint requests and returns the painted image. Labels are found by their position among the
 * panel's children, so LabelIndex, labelNames and the tables of expected values all depend on the
 * order in which the panel adds them.
 */
#include "gui/ManufacturerDescription.h"
#include "tests/HeadlessWindow.h"

#include <array>
#include <gtest/gtest.h>
#include <regex>

namespace
{
// The labels in declaration order, which is also the order in which the panel adds them.
enum LabelIndex
{
    versionIndex,
    productionIndex,
    makerIndex,
    designIndex,
    creditName1Index,
    creditName2Index,
    productIndex,
    makerYearIndex,
    labelCount
};

const char* const labelNames[labelCount] = { "versionLabel", "productionLabel", "makerLabel", "designLabel",
                                             "creditNameLabel1", "creditNameLabel2", "productLabel", "makerYearLabel" };

std::vector<juce::Label*> labelsOf (juce::Component& panel)
{
    std::vector<juce::Label*> labels;

    // A child that is not a label becomes a null entry instead of being skipped, so the positions
    // still match LabelIndex and the size counts all children.
    for (auto* child : panel.getChildren())
        labels.push_back (dynamic_cast<juce::Label*> (child));

    return labels;
}

/** A panel at the size the overlay gives it, in a window of its own. */
struct PanelInWindow
{
    PanelInWindow()
    {
        window.addAndMakeVisible (panel);
        panel.setBounds (0, 0, 551, 182);
        labels = labelsOf (panel);
    }

    // Members are destroyed in reverse order, so the panel goes while its window still exists. The
    // label pointers own nothing and are valid only as long as the panel.
    HeadlessWindow window { 551, 182 };
    ManufacturerDescription panel;
    std::vector<juce::Label*> labels;
};
} // namespace

TEST (CreditsPanel, HoldsEightVisibleLabels)
{
    ManufacturerDescription panel;
    const auto labels = labelsOf (panel);

    ASSERT_EQ (labels.size(), (size_t) labelCount);

    for (auto* label : labels)
    {
        ASSERT_NE (label, nullptr);
        EXPECT_TRUE (label->isVisible());
    }
}

TEST (CreditsPanel, LabelsSitInThreeColumnsWithHalvingsTruncatedTowardZero)
{
    using Bounds = juce::Rectangle<int>;

    struct Case
    {
        const char* name;
        int width, height;
        std::array<Bounds, labelCount> bounds; // in declaration order
    };

    // With c as column width and t as top row, the columns start at 12, 24 + c and 36 + 2c, and
    // the rows at t, t + 23, t + 43 and t + 69. For c = 167 and t = 43 that is 12, 191, 370 and
    // 43, 66, 86, 112. At width 0 the negative c = -16 still shifts the columns, to 8 and 4, while
    // the labels' own width stops at 0.
    const Case cases[] = {
        { "the overlay's size: c 167 not 168, t 43 not 44", 551, 182,
          { Bounds (191, 43, 167, 20), Bounds (12, 43, 167, 20), Bounds (12, 66, 167, 20), Bounds (370, 43, 167, 20),
            Bounds (370, 66, 167, 20), Bounds (370, 86, 167, 20), Bounds (191, 66, 167, 20), Bounds (191, 112, 167, 20) } },
        { "width 0: c -16, zero-wide labels at 12, 8 and 4", 0, 182,
          { Bounds (8, 43, 0, 20), Bounds (12, 43, 0, 20), Bounds (12, 66, 0, 20), Bounds (4, 43, 0, 20),
            Bounds (4, 66, 0, 20), Bounds (4, 86, 0, 20), Bounds (8, 66, 0, 20), Bounds (8, 112, 0, 20) } },
        { "height 0: t -47, rows at -47, -24, -4 and 22", 551, 0,
          { Bounds (191, -47, 167, 20), Bounds (12, -47, 167, 20), Bounds (12, -24, 167, 20), Bounds (370, -47, 167, 20),
            Bounds (370, -24, 167, 20), Bounds (370, -4, 167, 20), Bounds (191, -24, 167, 20), Bounds (191, 22, 167, 20) } },
        { "47 by 94: c and t truncate to 0, not floor to -1", 47, 94,
          { Bounds (24, 0, 0, 20), Bounds (12, 0, 0, 20), Bounds (12, 23, 0, 20), Bounds (36, 0, 0, 20),
            Bounds (36, 23, 0, 20), Bounds (36, 43, 0, 20), Bounds (24, 23, 0, 20), Bounds (24, 69, 0, 20) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ManufacturerDescription panel;
        // JUCE lays a component out only when its size changes, so a case needs a size other than
        // the one the panel is constructed with.
        panel.setSize (c.width, c.height);
        const auto labels = labelsOf (panel);
        ASSERT_EQ (labels.size(), (size_t) labelCount);

        for (int i = 0; i < labelCount; ++i)
        {
            SCOPED_TRACE (labelNames[i]);
            EXPECT_EQ (labels[(size_t) i]->getBounds(), c.bounds[(size_t) i]);
        }
    }
}

TEST (CreditsPanel, FirstPaintSetsEveryLabelInOrderAndASecondPaintRequestsNoRepaint)
{
    PanelInWindow fixture;
    const auto& labels = fixture.labels;
    ASSERT_EQ (labels.size(), (size_t) labelCount);

    for (auto* label : labels)
        EXPECT_TRUE (label->getText().isEmpty()) << "a panel never painted has empty labels";

    // Discards the requests made by adding and sizing the panel, so that the next batch holds only
    // those the first paint causes.
    fixture.window.takeRepaintRequests();
    fixture.window.paintWindow();
    const auto firstPaintRequests = fixture.window.takeRepaintRequests();

    struct Expected
    {
        int index;
        const char* text; // null for the texts of our own choosing
        float height;
        bool bold;
    };

    const Expected expected[] = {
        { versionIndex, "Version 1.0.0", 16.0f, false },
        { productionIndex, "Production", 16.0f, true },
        { makerIndex, "Korvel Audio", 16.0f, false },
        { designIndex, "Design & DSP", 16.0f, true },
        { creditName1Index, nullptr, 16.0f, false },
        { creditName2Index, nullptr, 16.0f, false },
        { productIndex, "Brevimo Tesk", 16.0f, true },
        { makerYearIndex, nullptr, 14.0f, false },
    };

    for (const auto& e : expected)
    {
        SCOPED_TRACE (labelNames[e.index]);
        const auto& label = *labels[(size_t) e.index];
        const auto text = label.getText();

        if (e.text != nullptr)
        {
            EXPECT_EQ (text, e.text);
        }

        EXPECT_TRUE (text.isNotEmpty());
        EXPECT_FALSE (text.containsAnyOf ("\r\n"));
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), e.height);
        EXPECT_EQ (label.getFont().isBold(), e.bold);
        EXPECT_FALSE (label.getFont().isItalic());
        EXPECT_EQ (label.getFont().getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
        EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xff555555));
        EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);
        // The panel sits at the window's origin, so a label's bounds in the panel are also its
        // bounds in the window.
        EXPECT_TRUE (firstPaintRequests.contains (label.getBounds())) << "the change repaints the label";
    }

    const auto makerYear = labels[makerYearIndex]->getText();
    EXPECT_TRUE (makerYear.contains ("Korvel Audio"));
    // Accepts a year from 1900 to 2099 that stands as a word of its own, so the text may change
    // its year without breaking the test.
    EXPECT_TRUE (std::regex_search (makerYear.toStdString(), std::regex ("\\b(19|20)[0-9]{2}\\b"))) << makerYear;

    // The labels' first repaint requests come in the order their settings are applied.
    const int applyOrder[] = { versionIndex, productionIndex, designIndex, makerIndex,
                               creditName1Index, creditName2Index, productIndex, makerYearIndex };
    // A label may ask for several repaints as its settings change; keeping the first of each
    // leaves one entry per label. This works because all eight bounds differ at this size, and a
    // request for another area would break the count below.
    juce::Array<juce::Rectangle<int>> firstRequestOfEachLabel;

    for (const auto& request : firstPaintRequests)
        firstRequestOfEachLabel.addIfNotAlreadyThere (request);

    ASSERT_EQ (firstRequestOfEachLabel.size(), (int) labelCount);

    for (int i = 0; i < labelCount; ++i)
        EXPECT_EQ (firstRequestOfEachLabel[i], labels[(size_t) applyOrder[i]]->getBounds()) << "position " << i;

    // If equal settings asked for a repaint, each paint would cause the next and the panel would
    // never come to rest.
    fixture.window.paintWindow();
    EXPECT_TRUE (fixture.window.takeRepaintRequests().isEmpty()) << "re-applied equal settings must not repaint";
}

TEST (CreditsPanel, CardIsTheLightGreyAtEightyPercentOverWhatLiesBeneath)
{
    PanelInWindow fixture;
    // The lowest label ends at y = 132, so the pixel at (275, 160) shows the bare card.
    const auto image = fixture.window.paintWindow();

    // The window below is opaque black, so the card shows 0.8 of 0xf5 in each channel.
    const auto cardPixel = image.getPixelAt (275, 160);
    // 0xf5 is 245, and 0.8 x 245 = 196; the margin of 1 allows for rounding in the blend.
    EXPECT_NEAR (cardPixel.getRed(), 196, 1);
    EXPECT_NEAR (cardPixel.getGreen(), 196, 1);
    EXPECT_NEAR (cardPixel.getBlue(), 196, 1);

    // The rounded corner leaves the very corner pixel nearly uncovered.
    EXPECT_LT (image.getPixelAt (0, 0).getRed(), 100);
    // Here the card is already fully covered, which bounds the corner's radius; the first label
    // row starts only at y = 43.
    EXPECT_NEAR (image.getPixelAt (5, 5).getRed(), 196, 1);
}
