#include "KnobStripPainter.h"

#include <thread>

namespace Artwork
{

namespace
{
    struct Vec3
    {
        float x, y, z;

        Vec3 operator+ (Vec3 o) const noexcept   { return { x + o.x, y + o.y, z + o.z }; }
        Vec3 operator* (float k) const noexcept  { return { x * k, y * k, z * k }; }
        float dot (Vec3 o) const noexcept        { return x * o.x + y * o.y + z * o.z; }

        Vec3 normalised() const noexcept
        {
            const auto length = std::sqrt (dot (*this));
            return { x / length, y / length, z / length };
        }
    };

    // Screen axes: x to the right, y down, z towards the viewer. The light is above and
    // a little to the left, like the one that lights the back plate.
    const Vec3 light      = Vec3 { -0.42f, -0.78f, 0.95f }.normalised();
    const Vec3 halfVector = (light + Vec3 { 0.0f, 0.0f, 1.0f }).normalised();
    const float lightAngle = std::atan2 (light.x, -light.y);

    constexpr float centre        = KnobStripPainter::frameSize * 0.5f;
    constexpr float outerRadius   = centre - 0.25f;
    constexpr float knurlRadius   = 88.5f;
    constexpr float chamferRadius = 83.5f;

    // The groove runs along the pointer from near the centre to just inside the chamfer;
    // its outer part is filled with red paint.
    constexpr float grooveStart     = 13.0f;
    constexpr float grooveEnd       = 79.0f;
    constexpr float grooveHalfWidth = 3.4f;
    constexpr float paintStart      = 55.0f;

    constexpr int oversampling = 4;

    float smoothStep (float edge0, float edge1, float v) noexcept
    {
        const auto t = juce::jlimit (0.0f, 1.0f, (v - edge0) / (edge1 - edge0));
        return t * t * (3.0f - 2.0f * t);
    }

    struct Lighting
    {
        float ambient, diffuse, specular, shininess;
    };

    Rgb lit (Rgb albedo, Vec3 normal, Lighting l) noexcept
    {
        const auto diffuse  = juce::jmax (0.0f, normal.dot (light));
        const auto specular = std::pow (juce::jmax (0.0f, normal.dot (halfVector)), l.shininess);
        return albedo * (l.ambient + l.diffuse * diffuse) + Rgb::grey (l.specular * specular);
    }
}

KnobStripPainter::KnobStripPainter()
{
    juce::Random random (0x4b6e6f62); // fixed: the strip must come out the same every time

    for (auto& v : ridgeVariation)
        v = (random.nextFloat() - 0.5f) * 0.08f;

    // Concentric lathe marks of the cap, one value every quarter pixel of radius,
    // lightly smoothed so that they read as fine rings rather than grain.
    std::vector<float> raw ((size_t) (outerRadius * 4.0f) + 8);

    for (auto& v : raw)
        v = random.nextFloat() * 2.0f - 1.0f;

    rings.resize (raw.size());

    for (size_t i = 0; i < raw.size(); ++i)
    {
        const auto before = raw[i > 0 ? i - 1 : i];
        const auto after  = raw[i + 1 < raw.size() ? i + 1 : i];
        rings[i] = (before + 2.0f * raw[i] + after) * 0.25f;
    }
}

float KnobStripPainter::pointerAngle (int frame) noexcept
{
    return -135.0f + 2.7f * (float) frame;
}

float KnobStripPainter::ringTexture (float radius) const noexcept
{
    const auto position = radius * 4.0f;
    const auto index = juce::jlimit (0, (int) rings.size() - 2, (int) position);
    const auto t = position - (float) index;
    return juce::jmap (t, rings[(size_t) index], rings[(size_t) index + 1]);
}

KnobStripPainter::Sample KnobStripPainter::shade (float x, float y, float pointerRadians) const
{
    const auto dx = x - centre;
    const auto dy = y - centre;
    const auto r = std::sqrt (dx * dx + dy * dy);

    if (r >= outerRadius)
        return {};

    const auto safeR = juce::jmax (r, 1.0e-4f);
    const Vec3 radial { dx / safeR, dy / safeR, 0.0f };
    const Vec3 tangent { -radial.y, radial.x, 0.0f };
    const Vec3 up { 0.0f, 0.0f, 1.0f };

    // Screen angle, clockwise from straight up, and the same angle on the turning knob.
    const auto screenAngle = std::atan2 (dx, -dy);
    const auto knobAngle = screenAngle - pointerRadians;

    const Rgb bodyColour { 0.105f, 0.108f, 0.118f };

    //==============================================================================
    if (r >= knurlRadius)
    {
        // Knurled skirt: a cone that rolls over towards the outer edge, cut with V ridges.
        const auto across = (r - knurlRadius) / (outerRadius - knurlRadius);
        const auto slope = 0.30f + 0.9f * across * across;

        const auto ridges = knobAngle / juce::MathConstants<float>::twoPi * (float) numRidges;
        const auto ridgeIndex = (int) std::floor (ridges);
        const auto g = 2.0f * (ridges - (float) ridgeIndex) - 1.0f;     // -1 valley, 0 crest, 1 valley
        const auto rounded = std::sqrt (g * g + 0.03f);
        const auto height = 1.0f - rounded;
        const auto flank = g / rounded;

        const auto normal = (radial * slope + tangent * (0.85f * flank) + up).normalised();

        auto colour = lit (bodyColour, normal, { 0.55f, 1.35f, 0.55f, 18.0f });
        const auto variation = 1.0f + ridgeVariation[(size_t) (((ridgeIndex % numRidges) + numRidges) % numRidges)];
        const auto valleyShadow = 0.55f + 0.45f * smoothStep (-0.1f, 0.6f, height);
        colour = colour * (variation * valleyShadow);

        // Darker where the skirt meets the cap, and a soft dark line at the outer edge.
        colour = colour * (0.55f + 0.45f * smoothStep (0.0f, 2.2f, r - knurlRadius));
        colour = colour * (0.35f + 0.65f * smoothStep (0.0f, 2.5f, outerRadius - r));
        return { colour, true };
    }

    if (r >= chamferRadius)
    {
        // Polished chamfer between the cap and the skirt: it catches the light as an arc.
        const auto t = (r - chamferRadius) / (knurlRadius - chamferRadius);
        const auto normal = (radial * (0.55f + 0.5f * t) + up).normalised();
        auto colour = lit (Rgb { 0.16f, 0.165f, 0.175f }, normal, { 0.45f, 1.25f, 0.9f, 26.0f });
        colour = colour * (0.7f + 0.3f * smoothStep (0.0f, 0.9f, r - chamferRadius));
        return { colour, true };
    }

    //==============================================================================
    // The cap: nearly flat, spun. Its lathe rings make an anisotropic highlight: two
    // bright wedges along the line towards the light, which stay put as the knob turns.
    const auto normal = (radial * (0.05f * r / chamferRadius) + up).normalised();
    auto colour = lit (Rgb { 0.082f, 0.085f, 0.094f }, normal, { 0.75f, 0.55f, 0.10f, 12.0f });

    const auto wedge = std::pow (std::abs (std::cos (screenAngle - lightAngle)), 10.0f);
    const auto sheen = wedge * smoothStep (4.0f, 40.0f, r) * (0.75f + 0.25f * r / chamferRadius);
    colour = colour + Rgb { 0.13f, 0.135f, 0.145f } * sheen;
    colour = colour * (1.0f + ringTexture (r) * (0.05f + 0.25f * sheen));

    // A faint shadow just inside the chamfer gives the cap some depth.
    colour = colour * (0.8f + 0.2f * smoothStep (0.0f, 3.0f, chamferRadius - r));

    //==============================================================================
    // The groove and its painted end.
    const auto pointerX = std::sin (pointerRadians);
    const auto pointerY = -std::cos (pointerRadians);
    const auto along = dx * pointerX + dy * pointerY;
    const auto clampedAlong = juce::jlimit (grooveStart, grooveEnd, along);
    const auto offX = dx - pointerX * clampedAlong;
    const auto offY = dy - pointerY * clampedAlong;
    const auto distance = std::sqrt (offX * offX + offY * offY);

    if (distance < grooveHalfWidth + 1.0f)
    {
        const auto painted = along >= paintStart;
        const auto inward = distance > 1.0e-4f ? Vec3 { -offX / distance, -offY / distance, 0.0f }
                                               : Vec3 { 0.0f, 0.0f, 0.0f };

        if (distance >= grooveHalfWidth)
        {
            // Lip of the groove: a thin bright edge on the side facing the light.
            const auto facing = juce::jmax (0.0f, (inward * -1.0f).dot (light));
            const auto lip = 1.0f - (distance - grooveHalfWidth);
            colour = colour + Rgb::grey (0.10f * facing * lip);
            return { colour, true };
        }

        const auto wallWidth = 1.6f;
        const auto wall = smoothStep (grooveHalfWidth - wallWidth, grooveHalfWidth, distance);
        const auto grooveNormal = (inward * (1.3f * wall) + up).normalised();

        if (painted)
        {
            // Red paint: bright and slightly glossy so that the pointer reads at half size.
            const auto fade = smoothStep (paintStart, paintStart + 1.5f, along);
            auto red = lit (Rgb { 0.86f, 0.09f, 0.07f }, grooveNormal, { 0.72f, 0.45f, 0.35f, 20.0f });
            auto dark = lit (Rgb { 0.02f, 0.02f, 0.022f }, grooveNormal, { 0.6f, 2.4f, 0.25f, 16.0f });
            return { Rgb::mix (dark, red, fade), true };
        }

        const auto depthShade = 0.6f + 0.4f * wall;
        return { lit (Rgb { 0.02f, 0.02f, 0.022f }, grooveNormal, { 0.6f, 2.4f, 0.25f, 16.0f }) * depthShade, true };
    }

    return { colour, true };
}

void KnobStripPainter::paintFrame (const juce::Image::BitmapData& data, int frame) const
{
    const auto pointerRadians = juce::degreesToRadians (pointerAngle (frame));
    const auto top = frame * frameSize;
    constexpr auto samplesPerPixel = (float) (oversampling * oversampling);

    const auto toByte = [] (float v)
    {
        return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (v * 255.0f));
    };

    for (int py = 0; py < frameSize; ++py)
    {
        for (int px = 0; px < frameSize; ++px)
        {
            Rgb sum;
            int covered = 0;

            for (int sy = 0; sy < oversampling; ++sy)
            {
                for (int sx = 0; sx < oversampling; ++sx)
                {
                    const auto x = (float) px + ((float) sx + 0.5f) / (float) oversampling;
                    const auto y = (float) py + ((float) sy + 0.5f) / (float) oversampling;

                    if (const auto s = shade (x, y, pointerRadians); s.inside)
                    {
                        sum = sum + s.colour;
                        ++covered;
                    }
                }
            }

            auto* pixel = reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (px, top + py));

            if (covered == 0)
            {
                pixel->setARGB (0, 0, 0, 0);
                continue;
            }

            // PixelARGB holds premultiplied colour: the sum over covered samples divided
            // by all samples is exactly that.
            const auto alpha = toByte ((float) covered / samplesPerPixel);
            const auto premultiplied = sum * (1.0f / samplesPerPixel);
            pixel->setARGB (alpha,
                            juce::jmin (alpha, toByte (premultiplied.r)),
                            juce::jmin (alpha, toByte (premultiplied.g)),
                            juce::jmin (alpha, toByte (premultiplied.b)));
        }
    }
}

juce::Image KnobStripPainter::paint() const
{
    juce::Image strip (juce::Image::ARGB, frameSize, frameSize * numFrames, true, juce::SoftwareImageType());
    const juce::Image::BitmapData data (strip, juce::Image::BitmapData::writeOnly);

    // Frames are independent, so they are shared out between threads; each pixel's
    // value depends only on its own frame, so the result does not depend on the split.
    const auto numThreads = (int) juce::jlimit (1u, 16u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
    {
        threads.emplace_back ([this, &data, t, numThreads]
        {
            for (int frame = t; frame < numFrames; frame += numThreads)
                paintFrame (data, frame);
        });
    }

    for (auto& thread : threads)
        thread.join();

    return strip;
}

} // namespace Artwork
