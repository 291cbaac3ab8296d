// A changed frame is drawn again only where it changed, on the canvas the target keeps; these tests hold the
// mended frames to the same frames drawn whole, and the changed areas to what moved.
#include "platform/DrawListRenderer.h"
#include "platform/RecordingRenderer.h"
#include "platform/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

namespace
{
TPixels Picture(int width, int height, std::uint32_t seed, bool opaque)
{
    std::mt19937 random(seed);
    TPixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t* pixel = pixels.Row(y) + x * 4;
            // Soft gradients with a little noise, and a rounded alpha edge where the picture is not opaque.
            pixel[0] = static_cast<std::uint8_t>((x * 255) / width);
            pixel[1] = static_cast<std::uint8_t>((y * 255) / height);
            pixel[2] = static_cast<std::uint8_t>(random() % 64 + 96);
            const int edge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
            pixel[3] = opaque ? 255 : static_cast<std::uint8_t>(std::min(255, 40 + edge * 50));
        }
    return pixels;
}

struct TSprite
{
    float x, y, rotation, scale, alpha;
    int red;
    TBlend blend;
};

// A table of sprites over a background, with a few primitives, drawn the same way on any target.
struct TScene
{
    TTextureId background = 0;
    TTextureId card = 0;
    std::vector<TSprite> sprites;
    float barWidth = 40;

    void Draw(TRenderer& target) const
    {
        DrawStart(target);
        DrawSprites(target, 0, sprites.size());
        DrawPrimitives(target);
    }
    void DrawStart(TRenderer& target) const
    {
        target.Clear();
        target.SetBlend(TBlend::Solid);
        target.SetColor(255, 255, 255);
        target.SetAlpha(1);
        target.SetScale(1, 1);
        target.SetRotation(0);
        target.DrawTexture(background, TRectI{}, 0, 0, 0, 0);
    }
    void DrawSprites(TRenderer& target, size_t from, size_t to) const
    {
        for (size_t index = from; index < to; ++index)
        {
            const TSprite& sprite = sprites[index];
            target.SetBlend(sprite.blend);
            target.SetColor(sprite.red, 255, 255);
            target.SetAlpha(sprite.alpha);
            target.SetScale(sprite.scale, sprite.scale);
            target.SetRotation(sprite.rotation);
            target.DrawTexture(card, TRectI{0, 0, 24, 32}, sprite.x, sprite.y, 12, 16);
        }
    }
    void DrawPrimitives(TRenderer& target) const
    {
        target.SetScale(1, 1);
        target.SetRotation(0);
        target.SetBlend(TBlend::Alpha);
        target.SetColor(250, 200, 40);
        target.SetAlpha(0.8f);
        target.FillRect(10, 220, barWidth, 8);
        target.FillOval(280, 10, 24, 16);
        target.Line(5, 5, 60, 30);
    }
};

// Largest difference of any channel between two pictures of the same size, and where.
int WorstDifference(const TPixels& a, const TPixels& b, std::string& where)
{
    int worst = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int channel = 0; channel < 3; ++channel)
            {
                const int difference = std::abs(a.Row(y)[x * 4 + channel] - b.Row(y)[x * 4 + channel]);
                if (difference > worst)
                {
                    worst = difference;
                    where = std::to_string(x) + "," + std::to_string(y);
                }
            }
    return worst;
}
} // namespace

// Frame after frame a few sprites move, turn, fade or change colour (sometimes none, sometimes all); each frame
// mended on the kept canvas shows exactly what the same frame drawn whole on a new target shows. The canvas is
// the target's own frame (a software window) or a texture (a graphics driver); now and then a screenshot is taken
// in the middle of a frame, which draws the frame so far onto the target.
class CanvasMendKinds : public testing::TestWithParam<TSdlRenderer::TMemoryDrawing>
{
};

TEST_P(CanvasMendKinds, EveryMendedFrameMatchesTheSameFrameDrawnWhole)
{
    constexpr int Width = 320;
    constexpr int Height = 240;
    std::string error;
    TSdlRenderer kept;
    using TDrawing = TSdlRenderer::TMemoryDrawing;
    // Compared with the same drawer drawing the frame whole.
    const TDrawing drawing = GetParam();
    const TDrawing wholeDrawing = drawing == TDrawing::Raster ? TDrawing::Raster : TDrawing::SdlImage;
    ASSERT_TRUE(kept.AttachMemory(Width, Height, error, drawing)) << error;
    TDrawListRenderer mended(kept);
    TScene scene;
    scene.background = mended.CreateTexture(Picture(Width, Height, 1, true));
    scene.card = mended.CreateTexture(Picture(24, 32, 2, false));
    std::mt19937 random(7);
    const auto number = [&random](float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(random);
    };
    for (int i = 0; i < 12; ++i)
        scene.sprites.push_back({number(0, Width), number(0, Height), number(-30, 30), number(0.5f, 2), 1, 255,
                                 i % 3 == 0 ? TBlend::Light : TBlend::Alpha});

    for (int frame = 0; frame < 60; ++frame)
    {
        const int changes = frame % 10 == 9 ? 12 : frame % 7 == 3 ? 0 : 1 + frame % 3;
        for (int change = 0; change < changes; ++change)
        {
            TSprite& sprite = scene.sprites[random() % scene.sprites.size()];
            switch (random() % 4)
            {
            case 0:
                sprite.x += number(-40, 40);
                sprite.y += number(-40, 40);
                break;
            case 1:
                sprite.rotation += number(-20, 20);
                break;
            case 2:
                sprite.alpha = number(0.2f, 1);
                break;
            default:
                sprite.red = static_cast<int>(number(0, 255));
            }
        }
        if (frame % 5 == 0)
            scene.barWidth = number(0, 300);
        if (frame % 11 == 5)
        {
            // A screenshot halfway through the frame.
            scene.DrawStart(mended);
            scene.DrawSprites(mended, 0, scene.sprites.size() / 2);
            mended.ReadPixels();
            scene.DrawSprites(mended, scene.sprites.size() / 2, scene.sprites.size());
            scene.DrawPrimitives(mended);
        }
        else
            scene.Draw(mended);
        const long long presented = mended.FramesPresented();
        mended.Present(0);
        // A frame equal to the last one is not shown (the screen keeps the last, already compared).
        if (mended.FramesPresented() == presented)
            continue;

        TSdlRenderer whole;
        ASSERT_TRUE(whole.AttachMemory(Width, Height, error, wholeDrawing)) << error;
        TScene copy = scene;
        copy.background = whole.CreateTexture(Picture(Width, Height, 1, true));
        copy.card = whole.CreateTexture(Picture(24, 32, 2, false));
        copy.Draw(whole);
        std::string where;
        // The canvas's own pixel format may round a blend a step or three apart.
        EXPECT_LE(WorstDifference(kept.ReadPixels(), whole.ReadPixels(), where), 3)
            << "frame " << frame << " differs at " << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasMendKinds,
                         testing::Values(TSdlRenderer::TMemoryDrawing::Raster, TSdlRenderer::TMemoryDrawing::SdlImage,
                                         TSdlRenderer::TMemoryDrawing::SdlTexture),
                         [](const testing::TestParamInfo<TSdlRenderer::TMemoryDrawing>& info) {
                             switch (info.param)
                             {
                             case TSdlRenderer::TMemoryDrawing::Raster:
                                 return std::string("Raster");
                             case TSdlRenderer::TMemoryDrawing::SdlImage:
                                 return std::string("SdlKeptFrame");
                             case TSdlRenderer::TMemoryDrawing::SdlTexture:
                                 break;
                             }
                             return std::string("SdlTexture");
                         });

namespace
{
// The list of calls of one frame of the scene.
std::vector<TDrawListRenderer::TDrawCall> ListOf(TDrawListRenderer& renderer, const TScene& scene)
{
    scene.Draw(renderer);
    std::vector<TDrawListRenderer::TDrawCall> list = renderer.CurrentList();
    renderer.Present(0);
    return list;
}

float TotalArea(const std::vector<TRectF>& areas)
{
    float total = 0;
    for (const TRectF& area : areas)
        total += area.Area();
    return total;
}

bool Covers(const std::vector<TRectF>& areas, float x, float y)
{
    for (const TRectF& area : areas)
        if (x >= area.left && x <= area.right && y >= area.top && y <= area.bottom)
            return true;
    return false;
}
} // namespace

// What counts as changed: nothing for the same frame; where a moved sprite was and where it is now, turned or not;
// a colour change only where that sprite lies; everything after a call that was taken away.
TEST(CanvasMend, TheChangedAreasCoverWhatMovedAndLittleElse)
{
    TRecordingRenderer recording(1024, 768);
    TDrawListRenderer renderer(recording);
    TScene scene;
    scene.background = renderer.CreateTexture(Picture(64, 48, 1, true));
    scene.card = renderer.CreateTexture(Picture(24, 32, 2, false));
    scene.sprites = {{100, 100, 0, 1, 1, 255, TBlend::Alpha}, {600, 400, 30, 2, 1, 255, TBlend::Alpha}};
    const auto before = ListOf(renderer, scene);
    EXPECT_TRUE(renderer.ChangedAreas(before, ListOf(renderer, scene)).empty());

    TScene moved = scene;
    moved.sprites[1].x = 800;
    moved.sprites[1].rotation = 45;
    const std::vector<TRectF> areas = renderer.ChangedAreas(before, ListOf(renderer, moved));
    EXPECT_TRUE(Covers(areas, 600, 400) && Covers(areas, 600 + 24, 400) && Covers(areas, 800, 400 + 32));
    EXPECT_FALSE(Covers(areas, 100, 100));
    EXPECT_LT(TotalArea(areas), 2 * 90.0f * 90.0f); // two turned, doubled 24 x 32 pictures

    TScene tinted = scene;
    tinted.sprites[0].red = 10;
    const std::vector<TRectF> tint = renderer.ChangedAreas(before, ListOf(renderer, tinted));
    EXPECT_TRUE(Covers(tint, 100, 100));
    EXPECT_FALSE(Covers(tint, 600, 400));
    EXPECT_LT(TotalArea(tint), 40.0f * 40.0f);

    // A sprite taken away shifts every later call: its place, the other sprite's and the primitives all count.
    TScene fewer = scene;
    fewer.sprites.erase(fewer.sprites.begin());
    const std::vector<TRectF> shifted = renderer.ChangedAreas(before, ListOf(renderer, fewer));
    EXPECT_TRUE(Covers(shifted, 100, 100) && Covers(shifted, 600, 400) && Covers(shifted, 20, 224));
}
