#pragma once

#include "ArtworkCanvas.h"
#include "ArtworkTypefaces.h"

namespace Artwork
{

/** Paints the editor's background at twice the window's size: a grooved, light grey
    metal frame around a dark panel that carries the two knob wells, their captions and
    the logo.

    The positions are those of the editor's layout at double scale, so that each well
    lies under its knob and the logo under the About hot spot.
*/
class BackPlatePainter
{
public:
    static constexpr int width = 1324;
    static constexpr int height = 548;

    explicit BackPlatePainter (const Typefaces& typefaces);

    /** RGB without alpha. */
    juce::Image paint() const;

private:
    void paintFrame (Canvas& canvas) const;
    void paintGrooves (Canvas& canvas) const;
    void paintPanel (Canvas& canvas) const;
    void paintScrews (Canvas& canvas) const;
    void paintWell (Canvas& canvas, juce::Point<float> centre) const;
    void paintScale (Canvas& canvas, juce::Point<float> centre) const;
    void paintCaption (Canvas& canvas, const juce::String& text, float centreX) const;
    void paintLogo (Canvas& canvas) const;

    struct Logo
    {
        juce::Path mark;    // emblem and product name
        juce::Path maker;   // maker's name and its rules, drawn a little dimmer
    };

    Logo logoOutline() const;

    const Typefaces& fonts;
};

} // namespace Artwork
