#include "platform/PixelRaster.h"
#include "platform/PixelRows.h"
#include "platform/RasterRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>

namespace
{
// x · y / 255 rounded to the nearest whole number, the plain way.
int Scaled(int x, int y) { return (x * y * 2 + 255) / 510; }

int Channel(std::uint32_t word, int shift) { return static_cast<int>((word >> shift) & 255); }

// A picture of random colours in runs of clear, opaque or partly clear pixels (the colour never above the alpha),
// so the wide loops meet whole groups of each kind as well as mixed ones; or opaque all through.
TRasterImage RandomImage(int width, int height, std::mt19937& random, bool opaque = false)
{
    TPixels rgba;
    rgba.width = width;
    rgba.height = height;
    rgba.rgba.resize(static_cast<size_t>(width) * height * 4);
    int kind = 0;
    int runLeft = 0;
    for (size_t index = 0; index < rgba.rgba.size(); index += 4)
    {
        if (runLeft-- <= 0)
        {
            kind = opaque ? 1 : static_cast<int>(random() % 4);
            runLeft = static_cast<int>(random() % 12);
        }
        const int alpha = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<int>(random() % 256);
        for (int channel = 0; channel < 3; ++channel)
            rgba.rgba[index + channel] = static_cast<std::uint8_t>(random() % 256);
        rgba.rgba[index + 3] = static_cast<std::uint8_t>(alpha);
    }
    return TRasterImage::FromPixels(rgba);
}
} // namespace

// A picture placed pixel for pixel, and a fill, against the blending worked out one pixel at a time: rows of odd
// lengths and every kind of pixel, so the eight- and four-at-a-time loops and the single pixels at a row's end must
// agree, with every set of vector instructions this processor has.
TEST(PixelRaster, PlacedPicturesAndFillsBlendAsWorkedOutPixelByPixel)
{
    struct TCase
    {
        const char* what;
        TBlend blend;
        int alpha;
        int red, green, blue; // the tint
        bool fill;
        bool opaque = false; // an opaque picture
    };
    const TCase cases[] = {
        {"laid over as it is", TBlend::Alpha, 255, 255, 255, 255, false},
        {"laid over faded", TBlend::Alpha, 100, 255, 255, 255, false},
        {"laid over tinted and faded", TBlend::Alpha, 180, 40, 200, 255, false},
        {"added", TBlend::Light, 255, 255, 255, 255, false},
        {"added faded and tinted", TBlend::Light, 90, 255, 128, 0, false},
        {"fill laid over", TBlend::Alpha, 77, 250, 120, 10, true},
        {"fill added", TBlend::Light, 200, 30, 60, 250, true},
        {"opaque picture laid over faded", TBlend::Alpha, 140, 255, 255, 255, false, true},
        {"opaque picture replacing the frame, greyed", TBlend::Solid, 255, 97, 97, 97, false, true},
    };
    struct TBestAgain
    {
        ~TBestAgain() { PixelRows::UseVectors(PixelRows::BestVectors()); }
    } bestAgain;
    std::mt19937 random(11);
    for (int vectors = 0; vectors <= static_cast<int>(PixelRows::BestVectors()); ++vectors)
    {
        for (const TCase& test : cases)
        {
            PixelRows::UseVectors(static_cast<PixelRows::TVectors>(vectors));
            static const char* const Names[] = {"plain code", "SSE2", "AVX2"};
            SCOPED_TRACE(std::string(test.what) + ", " + Names[vectors]);
            constexpr int Width = 23;
            constexpr int Height = 5;
            const TRasterImage image = RandomImage(Width, Height, random, test.opaque);
            std::vector<std::uint32_t> memory(static_cast<size_t>(Width + 6) * Height);
            for (std::uint32_t& word : memory)
                word = 0xFF000000 | (random() & 0xFFFFFF);
            const std::vector<std::uint32_t> before = memory;

            TPixelRaster raster;
            raster.SetFrame({memory.data(), Width + 6, Width + 6, Height});
            const TRasterPaint paint{test.red, test.green, test.blue, test.alpha, test.blend};
            TRasterMap map;
            map.x = 3;
            if (test.fill)
                raster.FillPixels({3, 0, Width, Height}, paint);
            else
                raster.Draw(image, {0, 0, Width, Height}, map, paint);

            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width + 6; ++x)
                {
                    const std::uint32_t frame = before[static_cast<size_t>(y) * (Width + 6) + x];
                    const std::uint32_t actual = memory[static_cast<size_t>(y) * (Width + 6) + x];
                    if (x < 3 || x >= Width + 3)
                    {
                        ASSERT_EQ(actual, frame) << "outside the picture at " << x << "," << y;
                        continue;
                    }
                    // The colour as laid: the picture's (multiplied by its alpha) or the fill's, tinted and faded.
                    int colour[4];
                    if (test.fill)
                    {
                        colour[3] = test.alpha;
                        colour[2] = Scaled(test.red, test.alpha);
                        colour[1] = Scaled(test.green, test.alpha);
                        colour[0] = Scaled(test.blue, test.alpha);
                    }
                    else
                    {
                        const std::uint32_t pixel = image.pixels[static_cast<size_t>(y) * Width + x - 3];
                        colour[3] = Scaled(Channel(pixel, 24), test.alpha);
                        colour[2] = Scaled(Channel(pixel, 16), Scaled(test.red, test.alpha));
                        colour[1] = Scaled(Channel(pixel, 8), Scaled(test.green, test.alpha));
                        colour[0] = Scaled(Channel(pixel, 0), Scaled(test.blue, test.alpha));
                    }
                    for (int channel = 0; channel < 3; ++channel)
                    {
                        const int under = Channel(frame, channel * 8);
                        const int over = colour[channel] + Scaled(under, 255 - colour[3]);
                        const int expected = test.blend == TBlend::Light   ? std::min(255, under + colour[channel])
                                             : test.blend == TBlend::Solid ? colour[channel]
                                                                           : over;
                        ASSERT_EQ(Channel(actual, channel * 8), expected)
                            << "channel " << channel << " at " << x << "," << y;
                    }
                }
        }
    }
}

// A turned picture is drawn from the pixels it covers whatever the clip: drawing it in four clipped pieces gives
// the very frame that drawing it whole gives.
TEST(PixelRaster, ATurnedPictureDrawnInClippedPiecesMatchesItDrawnWhole)
{
    std::mt19937 random(5);
    const TRasterImage image = RandomImage(31, 17, random);
    constexpr int Size = 64;
    std::vector<std::uint32_t> whole(Size * Size, 0xFF203040);
    std::vector<std::uint32_t> pieces = whole;
    TRasterMap map;
    map.a = 0.8f;
    map.b = -0.7f;
    map.c = 0.7f;
    map.d = 0.8f;
    map.x = 30.3f;
    map.y = 4.6f;
    const TRasterPaint paint{255, 200, 255, 220, TBlend::Alpha};

    TPixelRaster raster;
    raster.SetFrame({whole.data(), Size, Size, Size});
    raster.Draw(image, {0, 0, 31, 17}, map, paint);
    raster.SetFrame({pieces.data(), Size, Size, Size});
    for (const TRectI& clip : {TRectI{0, 0, 29, 33}, TRectI{29, 0, 35, 33}, TRectI{0, 33, 29, 31}, TRectI{29, 33, 35, 31}})
    {
        raster.SetClip(clip);
        raster.Draw(image, {0, 0, 31, 17}, map, paint);
    }
    int changed = 0;
    int worst = 0;
    for (size_t index = 0; index < whole.size(); ++index)
    {
        changed += whole[index] != 0xFF203040 ? 1 : 0;
        for (int channel = 0; channel < 3; ++channel)
            worst = std::max(worst, std::abs(Channel(whole[index], channel * 8) - Channel(pieces[index], channel * 8)));
    }
    EXPECT_GT(changed, 300) << "the picture was drawn";
    // The fixed-point walk along a row starts at the clip's edge, so a mix may round one step apart.
    EXPECT_LE(worst, 1);
}

// Far, endless or broken numbers from a layout or an animation gone wrong draw nothing where they cannot, and never
// take the game down (the sanitizer build checks every conversion on the way).
TEST(PixelRaster, FarAndBrokenNumbersNeverBreakDrawing)
{
    TRasterRenderer renderer;
    renderer.UseOwnFrame(64, 48);
    TPixels picture;
    picture.width = 4;
    picture.height = 4;
    picture.rgba.assign(4 * 4 * 4, 200);
    const TTextureId texture = renderer.CreateTexture(picture);
    ASSERT_NE(texture, NoTexture);
    const float far = 1e30f;
    const float endless = std::numeric_limits<float>::infinity();
    const float broken = std::numeric_limits<float>::quiet_NaN();
    for (const float value : {far, -far, endless, -endless, broken, 3e9f, -3e9f})
    {
        SCOPED_TRACE(value);
        for (const TBlend blend : {TBlend::Solid, TBlend::Alpha, TBlend::Light})
        {
            renderer.SetBlend(blend);
            for (const float rotation : {0.0f, 30.0f, value})
            {
                renderer.SetRotation(rotation);
                renderer.SetScale(1, 1);
                renderer.FillRect(value, 5, 10, 10);
                renderer.FillRect(5, 5, value, value);
                renderer.FillOval(value, value, 20, 20);
                renderer.FillOval(5, 5, value, 4);
                renderer.FillPoly({{0, 0}, {value, 3}, {3, value}});
                renderer.Line(value, 0, 10, value);
                renderer.Line(-value, 1, value, 2);
                renderer.DrawTexture(texture, {}, value, 5, 0, 0);
                renderer.DrawTexture(texture, {}, 5, 5, value, 2);
                renderer.SetScale(value, 1);
                renderer.DrawTexture(texture, {}, 5, 5, 0, 0);
                renderer.SetScale(1e-30f, value);
                renderer.DrawTexture(texture, {}, 5, 5, 0, 0);
                renderer.FillRect(5, 5, 10, 10);
            }
        }
        renderer.SetVirtualResolution(64, 48);
        renderer.SetViewport(0, 0, 64, 48);
    }
    // The frame is still there to read, and drawing still works.
    renderer.SetRotation(0);
    renderer.SetScale(1, 1);
    renderer.SetBlend(TBlend::Solid);
    renderer.SetColor(0, 255, 0);
    renderer.FillRect(10, 10, 4, 4);
    const TPixels frame = renderer.ReadPixels();
    ASSERT_EQ(frame.width, 64);
    EXPECT_EQ(frame.Row(11)[11 * 4 + 1], 255);
}

// Turned, scaled and mirrored pictures mix their pixels with the vector instructions as plain code does, to the byte
// (the four-at-a-time mix walks the row in steps of four and must land on the same points).
TEST(PixelRaster, TurnedAndScaledPicturesMixAlikeWithEveryVectorSet)
{
    struct TCase
    {
        const char* what;
        TRasterMap map;
    };
    const TCase cases[] = {
        {"turned a little", {0.998f, -0.06f, 0.06f, 0.998f, 20.4f, 9.7f}},
        {"turned a lot", {0.5f, -0.866f, 0.866f, 0.5f, 60.2f, 3.1f}},
        {"scaled up", {2.3f, 0, 0, 1.7f, 4.5f, 6.25f}},
        {"scaled down", {0.45f, 0, 0, 0.6f, 30.1f, 30.9f}},
        {"mirrored and turned", {-0.9f, 0.3f, 0.3f, 0.9f, 90.0f, 12.3f}},
    };
    struct TBestAgain
    {
        ~TBestAgain() { PixelRows::UseVectors(PixelRows::BestVectors()); }
    } bestAgain;
    std::mt19937 random(23);
    const TRasterImage image = RandomImage(45, 37, random);
    constexpr int Size = 128;
    for (const TCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        std::vector<std::uint32_t> plain;
        for (int vectors = 0; vectors <= static_cast<int>(PixelRows::BestVectors()); ++vectors)
        {
            PixelRows::UseVectors(static_cast<PixelRows::TVectors>(vectors));
            std::vector<std::uint32_t> memory(Size * Size, 0xFF203040);
            TPixelRaster raster; // nothing kept from the last set
            raster.SetFrame({memory.data(), Size, Size, Size});
            raster.Draw(image, {0, 0, 45, 37}, test.map, {255, 255, 255, 255, TBlend::Alpha});
            if (vectors == 0)
            {
                plain = memory;
                EXPECT_GT(std::count_if(memory.begin(), memory.end(), [](std::uint32_t word) { return word != 0xFF203040; }),
                          400)
                    << "the picture was drawn";
                continue;
            }
            for (size_t index = 0; index < memory.size(); ++index)
                ASSERT_EQ(memory[index], plain[index])
                    << "vector set " << vectors << " at " << index % Size << "," << index / Size;
        }
    }
}
