#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Artwork
{

/** A colour with float channels, 0 to 1, not premultiplied. */
struct Rgb
{
    float r = 0.0f, g = 0.0f, b = 0.0f;

    Rgb operator* (float k) const noexcept           { return { r * k, g * k, b * k }; }
    Rgb operator+ (Rgb other) const noexcept         { return { r + other.r, g + other.g, b + other.b }; }
    Rgb operator- (Rgb other) const noexcept         { return { r - other.r, g - other.g, b - other.b }; }

    static Rgb grey (float level) noexcept           { return { level, level, level }; }
    static Rgb mix (Rgb a, Rgb b, float t) noexcept  { return a + (b - a) * t; }
};

//==============================================================================
/** One float channel per pixel: coverage, opacity or a height field. */
class Mask
{
public:
    Mask() = default;
    Mask (int width, int height, float initialValue = 0.0f);

    /** Anti-aliased coverage of a path filled with the framework's software renderer. */
    static Mask fromPath (const juce::Path& path, int width, int height);

    int getWidth() const noexcept                     { return width; }
    int getHeight() const noexcept                    { return height; }

    float& at (int x, int y) noexcept                 { return values[(size_t) (y * width + x)]; }
    float at (int x, int y) const noexcept            { return values[(size_t) (y * width + x)]; }

    /** Zero outside the mask, so shifted and blurred masks fade out at the borders. */
    float sample (int x, int y) const noexcept;

    /** Approximately Gaussian: three box passes in each direction. */
    Mask blurred (float radius) const;
    Mask shifted (int dx, int dy) const;

    /** this * (1 - other), per pixel. */
    Mask minus (const Mask& other) const;

private:
    void boxBlurRows (int radius);
    void boxBlurColumns (int radius);

    int width = 0, height = 0;
    std::vector<float> values;
};

//==============================================================================
/** An opaque float RGB picture that layers are composited into. */
class Canvas
{
public:
    Canvas (int width, int height, Rgb fill = {});

    int getWidth() const noexcept                     { return width; }
    int getHeight() const noexcept                    { return height; }

    Rgb& at (int x, int y) noexcept                   { return pixels[(size_t) (y * width + x)]; }
    Rgb at (int x, int y) const noexcept              { return pixels[(size_t) (y * width + x)]; }

    /** Paints the colour over the canvas through the mask. */
    void paint (const Mask& mask, Rgb colour, float opacity = 1.0f);

    /** Scales the canvas towards black through the mask. */
    void darken (const Mask& mask, float amount);

    /** Adds light through the mask. */
    void lighten (const Mask& mask, Rgb light, float amount = 1.0f);

    /** Rounded to 8 bits per channel, without alpha. */
    juce::Image toImage() const;

private:
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
};

//==============================================================================
/** Smooth value noise on a wrapping lattice; the same seed always gives the same field. */
class ValueNoise
{
public:
    explicit ValueNoise (juce::int64 seed, int latticeSize = 256);

    /** About -1 to 1. */
    float at (float x, float y) const noexcept;

    /** Sum of octaves, each at twice the frequency and half the weight of the last. */
    float fractal (float x, float y, int octaves) const noexcept;

private:
    float lattice (int x, int y) const noexcept;

    int size;
    std::vector<float> values;
};

} // namespace Artwork
