#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Artwork
{

/** The DejaVu faces that the artwork is lettered in (Debian package fonts-dejavu-core).

    They are loaded from their files rather than looked up by family name, so the
    pictures do not depend on which other fonts the machine has.
*/
class Typefaces
{
public:
    Typefaces();

    /** True when every face could be loaded; otherwise a message has been written to stderr. */
    bool isValid() const noexcept;

    juce::Typeface::Ptr sans, sansBold, sansLight;

    /** Outline of a line of text whose capital height (the height of "H") is capHeight,
        with the capitals' top at y = 0 and the text starting at x = 0.

        tracking is extra space between letters, as a fraction of the capital height.
    */
    static juce::Path textOutline (juce::Typeface::Ptr face, const juce::String& text,
                                   float capHeight, float tracking = 0.0f);

private:
    static juce::Typeface::Ptr load (const juce::String& fileName);
};

} // namespace Artwork
