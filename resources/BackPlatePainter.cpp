#include "BackPlatePainter.h"

namespace Artwork
{

namespace
{
    // Layout, in picture pixels: twice the editor's window coordinates.
    const juce::Rectangle<float> panelBounds { 26.0f, 56.0f, 1272.0f, 436.0f };
    constexpr float panelCorner = 26.0f;

    const juce::Point<float> leftWellCentre  { 376.0f, 276.0f };
    const juce::Point<float> rightWellCentre { 950.0f, 276.0f };

    // The knob frame lands 2 window pixels below the slider's top and is 2 pixels short,
    // so its centre sits slightly above and left of the well's: the gap reads as shadow.
    const juce::Point<float> knobOffset { -1.0f, -3.0f };
    constexpr float knobRadiusX = 111.0f, knobRadiusY = 109.0f;

    constexpr float holeRadius = 110.0f;
    constexpr float toothRoot  = 114.5f;
    constexpr float toothDepth = 4.5f;
    constexpr int numTeeth = 72;

    constexpr float captionTop = 412.0f;       // capitals fill rows 412 to 429
    constexpr float captionHeight = 18.0f;

    const juce::Rectangle<float> logoBounds { 541.0f, 199.0f, 230.0f, 177.0f };

    const juce::Point<float> towardLight = juce::Point<float> (-0.42f, -0.78f) / std::hypot (0.42f, 0.78f);

    const Rgb white { 0.96f, 0.965f, 0.97f };

    float smoothStep (float edge0, float edge1, float v) noexcept
    {
        const auto t = juce::jlimit (0.0f, 1.0f, (v - edge0) / (edge1 - edge0));
        return t * t * (3.0f - 2.0f * t);
    }

    float fraction (float v) noexcept    { return v - std::floor (v); }

    struct Fragment
    {
        Rgb colour;
        float alpha = 0.0f;
    };

    /** Runs the shader at 4 by 4 points in each pixel of the area and paints the average. */
    template <typename Shader>
    void paintSupersampled (Canvas& canvas, juce::Rectangle<int> area, Shader&& shader)
    {
        constexpr int n = 4;
        area = area.getIntersection ({ canvas.getWidth(), canvas.getHeight() });

        for (int py = area.getY(); py < area.getBottom(); ++py)
        {
            for (int px = area.getX(); px < area.getRight(); ++px)
            {
                Rgb sum;
                float coverage = 0.0f;

                for (int sy = 0; sy < n; ++sy)
                {
                    for (int sx = 0; sx < n; ++sx)
                    {
                        const auto f = shader ((float) px + ((float) sx + 0.5f) / n,
                                               (float) py + ((float) sy + 0.5f) / n);
                        sum = sum + f.colour * f.alpha;
                        coverage += f.alpha;
                    }
                }

                if (coverage > 0.0f)
                    canvas.at (px, py) = Rgb::mix (canvas.at (px, py), sum * (1.0f / coverage), coverage / (n * n));
            }
        }
    }

    juce::Path ellipseAround (juce::Point<float> centre, float radiusX, float radiusY)
    {
        juce::Path p;
        p.addEllipse (centre.x - radiusX, centre.y - radiusY, radiusX * 2.0f, radiusY * 2.0f);
        return p;
    }
}

BackPlatePainter::BackPlatePainter (const Typefaces& typefaces)
    : fonts (typefaces)
{
}

juce::Image BackPlatePainter::paint() const
{
    Canvas canvas (width, height);

    paintFrame (canvas);
    paintGrooves (canvas);
    paintPanel (canvas);
    paintScrews (canvas);

    for (auto centre : { leftWellCentre, rightWellCentre })
    {
        paintScale (canvas, centre);
        paintWell (canvas, centre);
    }

    paintCaption (canvas, "DEBREVY", leftWellCentre.x);
    paintCaption (canvas, "DEHARSH", rightWellCentre.x);
    paintLogo (canvas);

    return canvas.toImage();
}

//==============================================================================
void BackPlatePainter::paintFrame (Canvas& canvas) const
{
    // Bead-blasted aluminium with a light horizontal brush: broad mottling, long streaks
    // that change from row to row, and fine grain, over a soft top-to-bottom falloff.
    const ValueNoise mottle (0x6672616d);
    const ValueNoise streaks (0x62727368);
    juce::Random grain (0x6772616e);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto fx = (float) x, fy = (float) y;
            auto level = 0.80f - 0.085f * fy / (float) height;
            level += 0.03f * std::cos ((fx / (float) width - 0.32f) * juce::MathConstants<float>::pi);
            level += 0.018f * mottle.fractal (fx / 110.0f, fy / 110.0f, 3);
            level += 0.022f * streaks.fractal (fx / 240.0f, fy * 0.9f, 2);
            level += 0.028f * (grain.nextFloat() - 0.5f);

            canvas.at (x, y) = { level * 0.985f, level * 0.99f, level * 1.005f };
        }
    }

    // A narrow bevel round the outside edge of the plate.
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto fromTop = (float) y, fromBottom = (float) (height - 1 - y);
            const auto fromLeft = (float) x, fromRight = (float) (width - 1 - x);

            auto& c = canvas.at (x, y);
            c = c + Rgb::grey (0.10f * (1.0f - smoothStep (0.0f, 2.5f, fromTop))
                             + 0.05f * (1.0f - smoothStep (0.0f, 2.5f, fromLeft)));
            c = c * (1.0f - 0.30f * (1.0f - smoothStep (0.0f, 3.0f, fromBottom))
                          - 0.18f * (1.0f - smoothStep (0.0f, 3.0f, fromRight)));
        }
    }
}

void BackPlatePainter::paintGrooves (Canvas& canvas) const
{
    // Each groove is a rounded channel: a shadowed upper wall, a dark floor, and a lower
    // wall that faces the light. Profile offsets are in rows from the groove's middle.
    const auto profile = [] (float d)
    {
        const auto floorShade = 0.46f * std::exp (-(d * d) / (2.0f * 1.1f * 1.1f));
        const auto upperWall  = 0.10f * std::exp (-((d + 1.8f) * (d + 1.8f)) / (2.0f * 0.8f * 0.8f));
        const auto lowerLight = 0.16f * std::exp (-((d - 2.3f) * (d - 2.3f)) / (2.0f * 0.75f * 0.75f));
        return std::make_pair (1.0f - floorShade - upperWall, lowerLight);
    };

    const float grooveRows[] = { 14.0f, 23.0f, 32.0f, 41.0f,
                                 507.0f, 516.0f, 525.0f, 534.0f };

    for (int y = 0; y < height; ++y)
    {
        auto darken = 1.0f, lighten = 0.0f;

        for (auto row : grooveRows)
        {
            const auto [shade, light] = profile ((float) y + 0.5f - row);
            darken *= shade;
            lighten += light;
        }

        if (darken > 0.999f && lighten < 0.001f)
            continue;

        for (int x = 0; x < width; ++x)
        {
            // The grooves run out softly into the plate's bevelled ends.
            const auto ends = smoothStep (0.0f, 6.0f, (float) x) * smoothStep (0.0f, 6.0f, (float) (width - 1 - x));
            auto& c = canvas.at (x, y);
            c = c * (1.0f - (1.0f - darken) * ends) + Rgb::grey (lighten * ends);
        }
    }
}

void BackPlatePainter::paintPanel (Canvas& canvas) const
{
    juce::Path panelShape;
    panelShape.addRoundedRectangle (panelBounds, panelCorner);
    const auto panel = Mask::fromPath (panelShape, width, height);

    // The frame is chamfered down into the panel's opening: lit along the lower edge,
    // in shade along the upper one. The chamfer's facing comes from the gradient of a
    // blurred copy of the opening, which also handles the rounded corners.
    juce::Path lipShape;
    lipShape.addRoundedRectangle (panelBounds.expanded (4.0f), panelCorner + 4.0f);
    const auto lip = Mask::fromPath (lipShape, width, height).minus (panel);
    const auto softPanel = panel.blurred (4.0f);

    for (int y = 1; y < height - 1; ++y)
    {
        for (int x = 1; x < width - 1; ++x)
        {
            const auto a = lip.at (x, y);

            if (a <= 0.0f)
                continue;

            const juce::Point<float> inward { softPanel.at (x + 1, y) - softPanel.at (x - 1, y),
                                              softPanel.at (x, y + 1) - softPanel.at (x, y - 1) };
            const auto length = inward.getDistanceFromOrigin();
            const auto facing = length > 1.0e-5f ? (inward / length).getDotProduct (towardLight) : 0.0f;

            auto& c = canvas.at (x, y);
            const auto shaded = c * (0.62f + 0.45f * facing) + Rgb::grey (0.06f * juce::jmax (0.0f, facing));
            c = Rgb::mix (c, shaded, a);
        }
    }

    // Dark anodised panel with a faint horizontal brush and a soft glow behind the logo.
    const ValueNoise brush (0x70616e6c);
    juce::Random grain (0x70677261);
    const auto glowCentre = logoBounds.getCentre();

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto noise = grain.nextFloat() - 0.5f;
            const auto a = panel.at (x, y);

            if (a <= 0.0f)
                continue;

            const auto fx = (float) x, fy = (float) y;
            const auto v = (fy - panelBounds.getY()) / panelBounds.getHeight();
            auto level = 0.092f - 0.034f * v;
            level += 0.006f * brush.fractal (fx / 320.0f, fy * 0.8f, 2);
            level += 0.010f * noise;

            const auto glowDistance = juce::Point<float> (fx, fy).getDistanceFrom (glowCentre);
            level += 0.018f * std::exp (-(glowDistance * glowDistance) / (2.0f * 260.0f * 260.0f));

            const Rgb colour { level * 0.96f, level * 0.985f, level * 1.06f };
            canvas.at (x, y) = Rgb::mix (canvas.at (x, y), colour, a);
        }
    }

    // The frame overhangs the panel a little, so the panel's top is in shadow.
    const auto overhang = panel.minus (panel.shifted (1, 7).blurred (10.0f));
    canvas.darken (overhang, 0.8f);

    // A thin line of light where the panel's lower edge meets the lit chamfer.
    const auto bottomEdge = panel.minus (panel.shifted (0, -2));
    canvas.lighten (bottomEdge, Rgb::grey (0.05f));
}

void BackPlatePainter::paintScrews (Canvas& canvas) const
{
    // Four countersunk hex screws near the panel's corners.
    const auto inset = 30.0f;
    const juce::Point<float> centres[] = {
        { panelBounds.getX() + inset,     panelBounds.getY() + inset },
        { panelBounds.getRight() - inset, panelBounds.getY() + inset },
        { panelBounds.getX() + inset,     panelBounds.getBottom() - inset },
        { panelBounds.getRight() - inset, panelBounds.getBottom() - inset }
    };

    constexpr float headRadius = 11.0f;

    for (const auto centre : centres)
    {
        // Soft shadow below and to the right of the head.
        const auto shadow = Mask::fromPath (ellipseAround (centre + juce::Point<float> (1.0f, 3.0f), headRadius + 1.0f, headRadius + 1.0f),
                                            width, height).blurred (3.0f);
        canvas.darken (shadow, 0.55f);

        const auto area = juce::Rectangle<float> (headRadius * 2.0f + 4.0f, headRadius * 2.0f + 4.0f)
                              .withCentre (centre).getSmallestIntegerContainer();

        paintSupersampled (canvas, area, [centre] (float x, float y) -> Fragment
        {
            const auto d = juce::Point<float> (x, y) - centre;
            const auto r = d.getDistanceFromOrigin();

            if (r >= headRadius)
                return {};

            const auto radial = r > 1.0e-4f ? d / r : juce::Point<float>();
            const auto facing = radial.getDotProduct (towardLight);

            // Domed head: brighter on the side facing the light, with a rim highlight.
            auto level = 0.23f + 0.12f * facing * (r / headRadius)
                         + 0.12f * std::pow (juce::jmax (0.0f, facing), 6.0f) * smoothStep (5.0f, 9.0f, r);
            level *= 0.75f + 0.25f * smoothStep (0.0f, 1.2f, headRadius - r);

            // Hex socket, set at the same angle on every screw.
            const auto hexRadius = 4.6f;
            auto hexDistance = 0.0f;

            for (int i = 0; i < 3; ++i)
            {
                const auto angle = juce::MathConstants<float>::pi / 3.0f * (float) i + 0.3f;
                hexDistance = juce::jmax (hexDistance, std::abs (d.x * std::cos (angle) + d.y * std::sin (angle)));
            }

            if (hexDistance < hexRadius)
            {
                // Inside the socket: dark, with the wall facing the light a little brighter.
                const auto wall = smoothStep (hexRadius - 1.2f, hexRadius, hexDistance);
                level = 0.035f + 0.16f * wall * juce::jmax (0.0f, -facing);
            }

            return { Rgb { level * 0.97f, level, level * 1.04f }, 1.0f };
        });
    }
}

//==============================================================================
void BackPlatePainter::paintScale (Canvas& canvas, juce::Point<float> centre) const
{
    // Eleven ticks over the knob's 270 degree travel; the ends and the middle are longer.
    juce::Path minor, major;

    for (int i = 0; i <= 10; ++i)
    {
        const auto angle = juce::degreesToRadians (-135.0f + 27.0f * (float) i);
        const auto isMajor = i == 0 || i == 5 || i == 10;
        const auto inner = isMajor ? 128.0f : 130.0f;
        const auto outer = isMajor ? 142.0f : 138.0f;
        const juce::Point<float> direction { std::sin (angle), -std::cos (angle) };

        juce::Path line;
        line.startNewSubPath (centre + direction * inner);
        line.lineTo (centre + direction * outer);

        juce::Path stroke;
        juce::PathStrokeType (isMajor ? 3.2f : 2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (stroke, line);
        (isMajor ? major : minor).addPath (stroke);
    }

    canvas.paint (Mask::fromPath (major, width, height), Rgb::grey (0.78f));
    canvas.paint (Mask::fromPath (minor, width, height), Rgb::grey (0.50f));
}

void BackPlatePainter::paintWell (Canvas& canvas, juce::Point<float> centre) const
{
    // A faint shadow of the raised bezel falls below it onto the panel.
    const auto outerRadius = toothRoot + toothDepth;
    const auto bezel = Mask::fromPath (ellipseAround (centre, outerRadius, outerRadius), width, height);
    const auto bezelShadow = bezel.shifted (2, 6).blurred (9.0f).minus (bezel);
    canvas.darken (bezelShadow, 0.7f);

    const auto area = juce::Rectangle<float> (outerRadius * 2.0f + 4.0f, outerRadius * 2.0f + 4.0f)
                          .withCentre (centre).getSmallestIntegerContainer();

    paintSupersampled (canvas, area, [centre] (float x, float y) -> Fragment
    {
        const auto d = juce::Point<float> (x, y) - centre;
        const auto r = d.getDistanceFromOrigin();
        const auto radial = r > 1.0e-4f ? d / r : juce::Point<float>();
        const auto facing = radial.getDotProduct (towardLight);

        if (r < holeRadius)
        {
            // The hole: black, its lower inner wall faintly lit through the gap.
            const auto wall = smoothStep (holeRadius - 10.0f, holeRadius, r);
            const auto level = 0.012f + 0.05f * wall * juce::jmax (0.0f, -facing);
            return { Rgb::grey (level), 1.0f };
        }

        // Serrated bezel: triangular teeth round the outside of a rounded ring.
        const auto angle = std::atan2 (d.x, -d.y);
        const auto teeth = angle / juce::MathConstants<float>::twoPi * (float) numTeeth;
        const auto f = fraction (teeth);
        const auto tip = 1.0f - std::abs (2.0f * f - 1.0f);

        if (r >= toothRoot + toothDepth * tip)
            return {};

        const auto across = (r - holeRadius) / (toothRoot + toothDepth - holeRadius);
        const juce::Point<float> tangent { -radial.y, radial.x };
        const auto flank = (f < 0.5f ? 1.0f : -1.0f) * tangent.getDotProduct (towardLight);

        auto level = 0.17f;
        level += 0.16f * facing * (across - 0.35f) * 1.6f;          // rounded top of the ring
        level += 0.10f * flank * smoothStep (toothRoot - 1.5f, toothRoot + 1.0f, r);
        level += 0.22f * std::pow (juce::jmax (0.0f, facing), 10.0f) * smoothStep (0.3f, 0.8f, across);
        level *= 0.55f + 0.45f * smoothStep (0.0f, 1.6f, r - holeRadius);   // edge of the hole

        return { Rgb { level * 0.97f, level * 0.985f, level * 1.03f }, 1.0f };
    });

    // The knob's own shadow, visible just past its lower edge.
    const auto knobShadow = Mask::fromPath (ellipseAround (centre + knobOffset + juce::Point<float> (2.0f, 6.0f),
                                                           knobRadiusX, knobRadiusY),
                                            width, height).blurred (7.0f);
    canvas.darken (knobShadow, 0.75f);
}

//==============================================================================
void BackPlatePainter::paintCaption (Canvas& canvas, const juce::String& text, float centreX) const
{
    auto outline = Typefaces::textOutline (fonts.sansBold, text, captionHeight, 0.22f);
    const auto bounds = outline.getBounds();
    outline.applyTransform (juce::AffineTransform::translation (centreX - bounds.getWidth() * 0.5f, captionTop));

    canvas.paint (Mask::fromPath (outline, width, height), white);
}

BackPlatePainter::Logo BackPlatePainter::logoOutline() const
{
    // Built at an arbitrary scale with its emblem centred on x = 0, then fitted to the
    // logo's area by paintLogo.
    Logo result;
    auto& logo = result.mark;

    // Emblem: a ring holding a transient that dies away: what the two controls act on.
    constexpr float ringRadius = 53.0f;
    const juce::Point<float> emblemCentre { 0.0f, ringRadius };

    juce::Path circle, ring;
    circle.addEllipse (-ringRadius, 0.0f, ringRadius * 2.0f, ringRadius * 2.0f);
    juce::PathStrokeType (3.6f).createStrokedPath (ring, circle);
    logo.addPath (ring);

    // The trace runs across the ring's full width, so that it joins the ring on both
    // sides: a sharp attack near the left that dies away into a flat line.
    juce::Path wave;
    constexpr int numPoints = 320;
    constexpr float traceHalfWidth = ringRadius - 1.0f;

    for (int i = 0; i <= numPoints; ++i)
    {
        const auto t = (float) i / (float) numPoints;
        const auto attack = smoothStep (0.10f, 0.19f, t);
        const auto envelope = attack * std::exp (-5.2f * juce::jmax (0.0f, t - 0.19f));
        const auto phase = juce::MathConstants<float>::twoPi * 4.0f * (t - 0.145f);
        const auto point = emblemCentre + juce::Point<float> (-traceHalfWidth + 2.0f * traceHalfWidth * t,
                                                              -34.0f * envelope * std::sin (phase));
        if (i == 0)
            wave.startNewSubPath (point);
        else
            wave.lineTo (point);
    }

    juce::Path strokedWave;
    juce::PathStrokeType (3.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (strokedWave, wave);
    logo.addPath (strokedWave);

    // Wordmark: the name in two weights.
    constexpr float nameCap = 25.0f;
    constexpr float nameTop = ringRadius * 2.0f + 21.0f;
    auto first  = Typefaces::textOutline (fonts.sansBold,  "Brevimo", nameCap, 0.02f);
    auto second = Typefaces::textOutline (fonts.sansLight, "Tesk",    nameCap, 0.02f);

    const auto gap = nameCap * 0.32f;
    const auto nameWidth = first.getBounds().getRight() + gap + second.getBounds().getRight();
    first.applyTransform (juce::AffineTransform::translation (-nameWidth * 0.5f, nameTop));
    second.applyTransform (juce::AffineTransform::translation (-nameWidth * 0.5f + first.getBounds().getWidth() + gap, nameTop));
    logo.addPath (first);
    logo.addPath (second);

    // The maker's name, spaced out, between two short rules.
    constexpr float makerCap = 10.5f;
    constexpr float makerTop = nameTop + nameCap + 17.0f;
    auto maker = Typefaces::textOutline (fonts.sans, "Korvel Audio", makerCap, 0.42f);
    const auto makerWidth = maker.getBounds().getWidth();
    maker.applyTransform (juce::AffineTransform::translation (-makerWidth * 0.5f, makerTop));
    result.maker.addPath (maker);

    const auto ruleY = makerTop + makerCap * 0.5f;
    const auto ruleGap = 9.0f;

    for (const auto side : { -1.0f, 1.0f })
    {
        const auto inner = makerWidth * 0.5f + ruleGap;
        const auto outer = nameWidth * 0.5f;
        result.maker.addRectangle (juce::jmin (side * inner, side * outer), ruleY - 0.6f, outer - inner, 1.2f);
    }

    return result;
}

void BackPlatePainter::paintLogo (Canvas& canvas) const
{
    auto logo = logoOutline();
    const auto fit = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                         .getTransformToFit (logo.mark.getBounds().getUnion (logo.maker.getBounds()),
                                             logoBounds.reduced (1.0f));
    logo.mark.applyTransform (fit);
    logo.maker.applyTransform (fit);

    canvas.paint (Mask::fromPath (logo.mark, width, height), white);
    canvas.paint (Mask::fromPath (logo.maker, width, height), white * 0.78f);
}

} // namespace Artwork
