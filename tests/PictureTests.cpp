/*
 * Checks the two embedded pictures at two levels: the raw PNG header bytes, and the pixels the
 * image decoder returns. One table drives both tests that cover the two pictures, so the header
 * and the decoded image are held to the same row. The knob tests then decode the strip and treat
 * it as 101 square frames stacked downwards, frame n starting at row n * 223. They check the
 * outline of each frame and measure the direction of its red pointer from the pixels.
 */
#include <BinaryData.h>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
constexpr int frameCount = 101;
constexpr int frameSide = 223;

struct EmbeddedPicture
{
    const char* name;
    const char* data;
    int size;
    juce::uint32 width;
    juce::uint32 height;
    juce::uint8 colourType;
    bool hasAlpha;
};

constexpr juce::uint8 pngColourTypeRgb = 2;
constexpr juce::uint8 pngColourTypeRgba = 6;

const EmbeddedPicture pictures[] = {
    { "BackPlate.png", BinaryData::BackPlate_png, BinaryData::BackPlate_pngSize, 1324, 548, pngColourTypeRgb, false },
    { "knobStripImage.png", BinaryData::knobStripImage_png, BinaryData::knobStripImage_pngSize, 223, 22523, pngColourTypeRgba, true },
};

/** The fields of a PNG file's header chunk, which must come first after the signature. */
struct PngHeader
{
    bool valid = false;
    juce::uint32 width = 0;
    juce::uint32 height = 0;
    juce::uint8 bitDepth = 0;
    juce::uint8 colourType = 0;
    juce::uint8 interlace = 0;
};

// Returns a header with valid still false and its fields zero when the data is too short or the
// signature, chunk length or chunk name does not match. PNG numbers are big-endian, so they are
// converted while being read.
PngHeader readPngHeader (const char* data, int size)
{
    static const juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // Signature, chunk length, chunk name and 13 bytes of fields make 29 bytes. The last field
    // sits at offset 28, so the size test, which comes first in the condition, covers each read
    // that follows.
    constexpr int headerChunkEnd = 8 + 4 + 4 + 13;

    PngHeader header;
    const auto* bytes = reinterpret_cast<const juce::uint8*> (data);

    if (size < headerChunkEnd || std::memcmp (bytes, signature, sizeof (signature)) != 0 || juce::ByteOrder::bigEndianInt (bytes + 8) != 13 || std::memcmp (bytes + 12, "IHDR", 4) != 0)
        return header;

    header.valid = true;
    header.width = juce::ByteOrder::bigEndianInt (bytes + 16);
    header.height = juce::ByteOrder::bigEndianInt (bytes + 20);
    header.bitDepth = bytes[24];
    header.colourType = bytes[25];
    header.interlace = bytes[28];
    return header;
}

juce::Image decodeStrip()
{
    return juce::ImageFileFormat::loadFrom (BinaryData::knobStripImage_png, (size_t) BinaryData::knobStripImage_pngSize);
}

// Accepts opaque pixels whose red is strong and more than twice each other channel: (200, 90, 90)
// passes, (200, 100, 100) does not.
bool isPointerRed (juce::Colour colour)
{
    return colour.getAlpha() == 0xff && colour.getRed() > 0x80 && colour.getRed() > 2 * colour.getGreen() && colour.getRed() > 2 * colour.getBlue();
}
} // namespace

TEST (EmbeddedPictures, HeadersGiveTheSizesAnd8BitRgbForTheBackgroundAndRgbaForTheStrip)
{
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (picture.name);
        const auto header = readPngHeader (picture.data, picture.size);

        // Ends the test here, since the fields of an invalid header are zero and the comparisons
        // below would say nothing useful.
        ASSERT_TRUE (header.valid) << "a PNG file starting with its header chunk";
        EXPECT_EQ (header.width, picture.width);
        EXPECT_EQ (header.height, picture.height);
        EXPECT_EQ (header.bitDepth, 8);
        EXPECT_EQ (header.colourType, picture.colourType);
        EXPECT_EQ (header.interlace, 0);
    }
}

TEST (EmbeddedPictures, DecodeToTheirHeaderSizesWithAlphaOnlyInTheStrip)
{
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (picture.name);
        const auto image = juce::ImageFileFormat::loadFrom (picture.data, (size_t) picture.size);

        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), (int) picture.width);
        EXPECT_EQ (image.getHeight(), (int) picture.height);
        EXPECT_EQ (image.hasAlphaChannel(), picture.hasAlpha);
    }
}

TEST (KnobStrip, EveryFrameIsARoundKnobFillingItsSquareAndClearAtItsCorners)
{
    const auto strip = decodeStrip();
    // 101 * 223 = 22523 rows, so the frame offsets used below stay inside the strip.
    ASSERT_EQ (strip.getHeight(), frameCount * frameSide);

    constexpr int last = frameSide - 1;
    constexpr int middle = frameSide / 2;

    for (int frame = 0; frame < frameCount; ++frame)
    {
        SCOPED_TRACE (frame);
        const auto top = frame * frameSide;

        for (const auto corner : { juce::Point<int> (0, 0), { last, 0 }, { 0, last }, { last, last } })
            EXPECT_EQ (strip.getPixelAt (corner.x, top + corner.y).getAlpha(), 0) << corner.toString();

        EXPECT_EQ (strip.getPixelAt (middle, top + middle).getAlpha(), 0xff);

        // The knob's circle touches all four edges of its frame.
        for (const auto edge : { juce::Point<int> (middle, 0), { middle, last }, { 0, middle }, { last, middle } })
            EXPECT_GT (strip.getPixelAt (edge.x, top + edge.y).getAlpha(), 0) << edge.toString();
    }
}

TEST (KnobStrip, FrameIPointsAtMinus135Plus2Point7IDegreesClockwiseFromUp)
{
    const auto strip = decodeStrip();
    const juce::Image::BitmapData pixels (strip, juce::Image::BitmapData::readOnly);
    // Pixel indices in a frame run from 0 to 222, which puts the centre at 111.0, exactly on a
    // pixel.
    constexpr auto centre = (frameSide - 1) / 2.0;

    for (int frame = 0; frame < frameCount; ++frame)
    {
        SCOPED_TRACE (frame);
        const auto top = frame * frameSide;
        double sumX = 0.0;
        double sumY = 0.0;
        int redPixels = 0;

        for (int y = 0; y < frameSide; ++y)
        {
            for (int x = 0; x < frameSide; ++x)
            {
                if (isPointerRed (pixels.getPixelColour (x, top + y)))
                {
                    // Offsets from the centre are summed as a vector, so the direction of the sum
                    // is that of the whole mark.
                    sumX += x - centre;
                    sumY += y - centre;
                    ++redPixels;
                }
            }
        }

        ASSERT_GT (redPixels, 0) << "a red pointer mark";

        // Clockwise from straight up on screen, where y grows downwards.
        const auto angle = juce::radiansToDegrees (std::atan2 (sumX, -sumY));
        // Expected angles run from -135 at frame 0 through 0 at frame 50 to 135 at frame 100, well
        // clear of the jump at 180 degrees where atan2 changes sign.
        EXPECT_NEAR (angle, -135.0 + 2.7 * frame, 1.0);

        // This is the length of the mean offset. Red pixels on opposite sides of the centre would
        // cancel out and fall below the limit of 66.6 pixels.
        const auto distance = std::hypot (sumX, sumY) / redPixels;
        EXPECT_GT (distance, 0.6 * centre) << "the mark sits at the rim end of the groove";
    }
}
