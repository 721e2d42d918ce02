#include "ArtworkTypefaces.h"

#include <iostream>

namespace Artwork
{

static juce::File fontFolder()
{
    return juce::File ("/usr/share/fonts/truetype/dejavu");
}

Typefaces::Typefaces()
    : sans      (load ("DejaVuSans.ttf")),
      sansBold  (load ("DejaVuSans-Bold.ttf")),
      sansLight (load ("DejaVuSans-ExtraLight.ttf"))
{
}

bool Typefaces::isValid() const noexcept
{
    return sans != nullptr && sansBold != nullptr && sansLight != nullptr;
}

juce::Typeface::Ptr Typefaces::load (const juce::String& fileName)
{
    juce::MemoryBlock data;

    const auto file = fontFolder().getChildFile (fileName);

    if (! file.loadFileAsData (data) || data.isEmpty())
    {
        std::cerr << "Cannot read " << file.getFullPathName()
                  << " (install the Debian package fonts-dejavu-core)" << std::endl;
        return {};
    }

    // On Linux this wraps FreeType; the typeface keeps its own copy of the data.
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

juce::Path Typefaces::textOutline (juce::Typeface::Ptr face, const juce::String& text,
                                   float capHeight, float tracking)
{
    // Lay out at a large size, then scale so that the outline of "H" is capHeight tall.
    constexpr float layoutHeight = 200.0f;
    const juce::Font font (face);

    const auto outlineOf = [&] (const juce::String& s, float kerning)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font.withHeight (layoutHeight).withExtraKerningFactor (kerning), s, 0.0f, 0.0f);

        juce::Path path;
        glyphs.createPath (path);
        return path;
    };

    const auto capBounds = outlineOf ("H", 0.0f).getBounds();
    const auto scale = capHeight / capBounds.getHeight();

    // The kerning factor is relative to the font height, tracking to the capital height.
    const auto kerning = tracking * capBounds.getHeight() / layoutHeight;

    auto path = outlineOf (text, kerning);
    const auto bounds = path.getBounds();
    path.applyTransform (juce::AffineTransform::translation (-bounds.getX(), -capBounds.getY())
                                               .scaled (scale));
    return path;
}

} // namespace Artwork
