/*
 * Supplies the float-precision building blocks for drawing pictures in code. A path becomes a
 * Mask, which can be blurred, shifted or cut by another, each step giving a new mask; a Canvas
 * then blends colours through masks, in call order. Values stay unrounded until toImage converts
 * them to 8 bits. ValueNoise stands apart and supplies repeatable texture values by coordinate.
 */
#include "ArtworkCanvas.h"

namespace Artwork
{

Mask::Mask (int w, int h, float initialValue)
    : width (w), height (h), values ((size_t) (w * h), initialValue)
{
}

Mask Mask::fromPath (const juce::Path& path, int w, int h)
{
    juce::Image image (juce::Image::SingleChannel, w, h, true, juce::SoftwareImageType());

    {
        // The inner scope ends the drawing before the pixels are read back. Opaque white makes
        // each byte the coverage itself, so 255 becomes 1.0 and 51 becomes 0.2.
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.fillPath (path);
    }

    Mask mask (w, h);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask.at (x, y) = (float) *data.getPixelPointer (x, y) / 255.0f;

    return mask;
}

float Mask::sample (int x, int y) const noexcept
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0.0f;

    return at (x, y);
}

Mask Mask::blurred (float radius) const
{
    // Three box passes of this half-width give a Gaussian of about the given radius.
    const auto box = juce::jmax (1, juce::roundToInt (radius * 0.6f));
    // Works on a copy, since the box passes overwrite their mask. A radius of 10 gives a
    // half-width of 6, a window of 13 pixels; the minimum of 1 means that even radius 0 softens a
    // little.
    Mask result (*this);

    for (int pass = 0; pass < 3; ++pass)
    {
        result.boxBlurRows (box);
        result.boxBlurColumns (box);
    }

    return result;
}

// Keeps a running sum, so the cost per pixel does not grow with the radius. With radius 1, a row
// of 3, 6, 9 starts at 0 + 3 + 6 = 9 and gives 3, 6, 5: the last sum is 6 + 9 + 0, as outside
// pixels count as zero while the divisor stays 3.
void Mask::boxBlurRows (int radius)
{
    std::vector<float> line ((size_t) width);
    const auto norm = 1.0f / (float) (2 * radius + 1);

    for (int y = 0; y < height; ++y)
    {
        double sum = 0.0;

        for (int x = -radius; x <= radius; ++x)
            sum += sample (x, y);

        for (int x = 0; x < width; ++x)
        {
            line[(size_t) x] = (float) sum * norm;
            // Slides the window one pixel: the next one on the right enters and the leftmost
            // leaves. Both must be original values, which is why results wait in the line buffer.
            sum += sample (x + radius + 1, y) - sample (x - radius, y);
        }

        std::copy (line.begin(), line.end(), values.begin() + y * width);
    }
}

void Mask::boxBlurColumns (int radius)
{
    std::vector<float> column ((size_t) height);
    const auto norm = 1.0f / (float) (2 * radius + 1);

    for (int x = 0; x < width; ++x)
    {
        double sum = 0.0;

        for (int y = -radius; y <= radius; ++y)
            sum += sample (x, y);

        for (int y = 0; y < height; ++y)
        {
            column[(size_t) y] = (float) sum * norm;
            sum += sample (x, y + radius + 1) - sample (x, y - radius);
        }

        for (int y = 0; y < height; ++y)
            at (x, y) = column[(size_t) y];
    }
}

// Positive offsets move the content right and down; what crosses the border is lost and zeros fill
// the gap.
Mask Mask::shifted (int dx, int dy) const
{
    Mask result (width, height);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            result.at (x, y) = sample (x - dx, y - dy);

    return result;
}

Mask Mask::minus (const Mask& other) const
{
    Mask result (*this);

    for (size_t i = 0; i < values.size(); ++i)
        result.values[i] *= 1.0f - other.values[i];

    return result;
}

//==============================================================================
Canvas::Canvas (int w, int h, Rgb fill)
    : width (w), height (h), pixels ((size_t) (w * h), fill)
{
}

// The mask is read at canvas coordinates without a bounds check, so it must match the canvas size;
// the same holds for darken and lighten. Capping at 1 stops a large opacity from overshooting the
// colour.
void Canvas::paint (const Mask& mask, Rgb colour, float opacity)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (const auto a = mask.at (x, y) * opacity; a > 0.0f)
                at (x, y) = Rgb::mix (at (x, y), colour, juce::jmin (1.0f, a));
}

void Canvas::darken (const Mask& mask, float amount)
{
    // A mask value of 0.5 with amount 0.8 keeps 60% of the colour; the floor at zero stops larger
    // amounts from turning it negative.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (const auto a = mask.at (x, y) * amount; a > 0.0f)
                at (x, y) = at (x, y) * juce::jmax (0.0f, 1.0f - a);
}

// Sums are not capped, so channels may pass 1 here and are clipped only in toImage.
void Canvas::lighten (const Mask& mask, Rgb light, float amount)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (const auto a = mask.at (x, y) * amount; a > 0.0f)
                at (x, y) = at (x, y) + light * a;
}

juce::Image Canvas::toImage() const
{
    // The image need not be cleared, because the loop below writes each pixel.
    juce::Image image (juce::Image::RGB, width, height, false, juce::SoftwareImageType());
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    const auto toByte = [] (float v)
    {
        return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (v * 255.0f));
    };

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto c = at (x, y);
            auto* pixel = reinterpret_cast<juce::PixelRGB*> (data.getPixelPointer (x, y));
            pixel->setARGB (255, toByte (c.r), toByte (c.g), toByte (c.b));
        }
    }

    return image;
}

//==============================================================================
ValueNoise::ValueNoise (juce::int64 seed, int latticeSize)
    : size (latticeSize), values ((size_t) (latticeSize * latticeSize))
{
    juce::Random random (seed);

    for (auto& v : values)
        v = random.nextFloat() * 2.0f - 1.0f;
}

float ValueNoise::lattice (int x, int y) const noexcept
{
    // The second modulo handles negatives: with size 256, -1 % 256 is -1, and adding 256 gives
    // 255.
    const auto wrap = [this] (int v) { return ((v % size) + size) % size; };
    return values[(size_t) (wrap (y) * size + wrap (x))];
}

float ValueNoise::at (float x, float y) const noexcept
{
    // Floor rather than a plain cast, so that -0.25 falls in cell -1 with a fraction of 0.75.
    const auto x0 = (int) std::floor (x);
    const auto y0 = (int) std::floor (y);
    // Flattens the blend at both ends of a cell, which avoids visible creases along lattice lines;
    // 0.25 becomes 0.15625.
    const auto smooth = [] (float t) { return t * t * (3.0f - 2.0f * t); };
    const auto tx = smooth (x - (float) x0);
    const auto ty = smooth (y - (float) y0);

    const auto top    = juce::jmap (tx, lattice (x0, y0),     lattice (x0 + 1, y0));
    const auto bottom = juce::jmap (tx, lattice (x0, y0 + 1), lattice (x0 + 1, y0 + 1));
    return juce::jmap (ty, top, bottom);
}

float ValueNoise::fractal (float x, float y, int octaves) const noexcept
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f;

    for (int i = 0; i < octaves; ++i)
    {
        // Offsets keep the octaves from sharing lattice points at the origin.
        sum += at (x + 17.3f * (float) i, y - 31.7f * (float) i) * weight;
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        weight *= 0.5f;
    }

    // Dividing by the summed weights, 1.75 for three octaves, keeps the range of a single octave.
    // At least one octave is needed, or this is 0 / 0.
    return sum / total;
}

} // namespace Artwork
