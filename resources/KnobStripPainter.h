#pragma once

#include "ArtworkCanvas.h"

#include <array>

namespace Artwork
{

/** Paints the knob filmstrip: numFrames square frames stacked vertically, each the same
    dark knurled knob turned so that its pointer is at pointerAngle (frame).

    The knob is shaded per pixel from a fixed light, so the knurling turns with the
    pointer while highlights and shadows stay where they are.
*/
class KnobStripPainter
{
public:
    static constexpr int frameSize = 223;
    static constexpr int numFrames = 101;

    KnobStripPainter();

    /** Degrees clockwise from straight up: -135 for the first frame, +135 for the last. */
    static float pointerAngle (int frame) noexcept;

    /** ARGB, frameSize wide and frameSize * numFrames high. */
    juce::Image paint() const;

private:
    struct Sample
    {
        Rgb colour;
        bool inside = false;
    };

    void paintFrame (const juce::Image::BitmapData& data, int frame) const;
    Sample shade (float x, float y, float pointerRadians) const;

    float ringTexture (float radius) const noexcept;

    static constexpr int numRidges = 64;
    std::array<float, numRidges> ridgeVariation {};
    std::vector<float> rings;
};

} // namespace Artwork
