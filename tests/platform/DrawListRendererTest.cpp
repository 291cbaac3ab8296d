#include "platform/DrawListRenderer.h"
#include "platform/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using TKind = TRecordingRenderer::TCallKind;

// One frame of a small still scene: a cleared frame, a tinted rectangle, a rotated picture, a polygon.
void DrawScene(TRenderer& target)
{
    target.Clear();
    target.SetColor(200, 100, 50);
    target.SetAlpha(0.5f);
    target.SetBlend(TBlend::Alpha);
    target.FillRect(10, 20, 30, 40);
    target.SetColor(255, 255, 255);
    target.SetAlpha(1.0f);
    target.SetRotation(15);
    target.SetScale(2, 2);
    target.DrawTexture(1, TRectI{0, 0, 8, 8}, 100, 100, 4, 4);
    target.SetRotation(0);
    target.SetScale(1, 1);
    target.FillPoly({{0, 0}, {10, 0}, {5, 8}});
    target.Line(1, 2, 3, 4);
    target.FillOval(50, 50, 20, 10);
}

int Presents(const TRecordingRenderer& target) { return static_cast<int>(target.CallsOf(TKind::Present).size()); }
} // namespace

namespace
{
// The last calls of a frame, with one of their properties changed.
struct TTail
{
    int red = 255;
    float alpha = 1;
    TBlend blend = TBlend::Alpha;
    float scaleY = 1;
    float rotation = 0;
    TTextureId texture = 1;
    TRectI source{0, 0, 8, 8};
    float x = 100;
    float handleY = 4;
    float pointY = 8;

    void Draw(TRenderer& target) const
    {
        target.SetColor(red, 255, 255);
        target.SetAlpha(alpha);
        target.SetBlend(blend);
        target.SetScale(1, scaleY);
        target.SetRotation(rotation);
        target.DrawTexture(texture, source, x, 100, 4, handleY);
        target.FillPoly({{0, 0}, {10, 0}, {5, pointY}});
    }
};
} // namespace

// Every property a call carries decides whether a frame differs from the last one shown.
TEST(DrawListRenderer, AFrameIsShownOnlyWhenSomethingInItChanged)
{
    struct TCase
    {
        std::string change;
        std::function<void(TTail&)> modify;
        bool shown;
    };
    const TCase cases[] = {
        {"nothing", [](TTail&) {}, false},
        {"a colour", [](TTail& t) { t.red = 254; }, true},
        {"an alpha", [](TTail& t) { t.alpha = 0.99f; }, true},
        {"a blend", [](TTail& t) { t.blend = TBlend::Light; }, true},
        {"a mirror", [](TTail& t) { t.scaleY = -1; }, true},
        {"a rotation", [](TTail& t) { t.rotation = 0.5f; }, true},
        {"a texture", [](TTail& t) { t.texture = 2; }, true},
        {"a source rectangle", [](TTail& t) { t.source.h = 7; }, true},
        {"a position", [](TTail& t) { t.x = 100.25f; }, true},
        {"a handle", [](TTail& t) { t.handleY = 3; }, true},
        {"a polygon point", [](TTail& t) { t.pointY = 9; }, true},
    };
    for (const TCase& test : cases)
    {
        TRecordingRenderer target;
        TDrawListRenderer frames(target);
        DrawScene(frames);
        TTail().Draw(frames);
        frames.Present(1);
        ASSERT_EQ(Presents(target), 1) << "the first frame is always shown";
        DrawScene(frames);
        TTail changed;
        test.modify(changed);
        changed.Draw(frames);
        frames.Present(1);
        EXPECT_EQ(Presents(target), test.shown ? 2 : 1) << test.change;
        EXPECT_EQ(frames.FramesDrawn(), 2);
        EXPECT_EQ(frames.FramesPresented(), test.shown ? 2 : 1) << test.change;
    }
}

TEST(DrawListRenderer, AStillSceneIsShownOnceUntilTheWindowIsSpoiled)
{
    TRecordingRenderer target;
    TDrawListRenderer frames(target);
    for (int frame = 0; frame < 50; ++frame)
    {
        DrawScene(frames);
        frames.Present(1);
    }
    EXPECT_EQ(Presents(target), 1);
    EXPECT_EQ(frames.FramesDrawn(), 50);
    // Uncovered or resized: the same picture must reach the window again.
    frames.Invalidate();
    DrawScene(frames);
    frames.Present(1);
    EXPECT_EQ(Presents(target), 2);
    frames.SetVirtualResolution(800, 600);
    DrawScene(frames);
    frames.Present(1);
    EXPECT_EQ(Presents(target), 3);
    EXPECT_EQ(frames.VirtualWidth(), 800);
    // What reaches the target is the frame as drawn, on a cleared output.
    const auto fills = target.CallsOf(TKind::FillRect);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.back().red, 200);
    EXPECT_FLOAT_EQ(fills.back().alpha, 0.5f);
    EXPECT_EQ(fills.back().blend, TBlend::Alpha);
    const auto pictures = target.CallsOf(TKind::DrawTexture);
    ASSERT_FALSE(pictures.empty());
    EXPECT_FLOAT_EQ(pictures.back().rotation, 15.0f);
    EXPECT_FLOAT_EQ(pictures.back().scaleX, 2.0f);
}

// Headless: frames are only kept; the software target draws one only when its pixels are read.
TEST(DrawListRenderer, KeptFramesAreDrawnOnlyForReadingPixels)
{
    TRecordingRenderer target;
    TDrawListRenderer frames(target, TDrawListRenderer::TShowing::OnReadPixels);
    for (int frame = 0; frame < 10; ++frame)
    {
        DrawScene(frames);
        frames.FillRect(static_cast<float>(frame), 0, 1, 1); // a moving scene
        frames.Present(0);
    }
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(frames.FramesPresented(), 0);

    // Right after a frame ended, reading draws that frame (and only once, however often it is read).
    frames.ReadPixels();
    frames.ReadPixels();
    auto fills = target.CallsOf(TKind::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_FLOAT_EQ(fills.back().x, 9.0f);
    EXPECT_EQ(target.CallsOf(TKind::Present).size(), 0u);

    // During a frame (a screenshot taken before the flip), the frame drawn so far.
    target.calls.clear();
    DrawScene(frames);
    frames.FillRect(42, 0, 1, 1);
    frames.ReadPixels();
    frames.Present(0);
    frames.ReadPixels(); // the same frame, already on the target
    fills = target.CallsOf(TKind::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_FLOAT_EQ(fills.back().x, 42.0f);
}

TEST(DrawListRenderer, AFrameReadBeforeItsFlipIsNotDrawnTwice)
{
    TRecordingRenderer target;
    TDrawListRenderer frames(target);
    DrawScene(frames);
    frames.ReadPixels();
    frames.Present(1);
    EXPECT_EQ(target.CallsOf(TKind::FillRect).size(), 1u);
    EXPECT_EQ(Presents(target), 1);
}

namespace
{
constexpr TTextureId Backdrop = 2;

// A recording target that keeps a canvas, so frames are mended.
class TCanvasRecorder : public TRecordingRenderer
{
public:
    bool OpenCanvas(bool& fresh) override
    {
        fresh = false;
        return true;
    }
};
} // namespace

// Under a call that paints the whole area opaquely (an unturned Solid picture, an unturned rectangle at full alpha)
// nothing needs drawing; a turned, see-through or partial one hides nothing.
TEST(DrawListRenderer, WhatLiesUnderAnOpaqueCoverIsNotDrawn)
{
    struct TCase
    {
        const char* what;
        std::function<void(TRenderer&)> cover;
        bool hides;
        size_t fills = 1; // rectangles drawn: the one over the cover, and the cover's own
    };
    const TCase cases[] = {
        {"a Solid backdrop", [](TRenderer& target) {
             target.SetBlend(TBlend::Solid);
             target.DrawTexture(Backdrop, TRectI{0, 0, 320, 240}, 0, 0, 0, 0);
         }, true},
        {"a black rectangle at full alpha", [](TRenderer& target) {
             target.SetColor(0, 0, 0);
             target.FillRect(-10, -10, 400, 300);
         }, true, 2},
        {"a rectangle nearly opaque", [](TRenderer& target) {
             target.SetAlpha(0.99f);
             target.FillRect(-10, -10, 400, 300);
         }, false, 2},
        {"a backdrop blended", [](TRenderer& target) {
             target.DrawTexture(Backdrop, TRectI{0, 0, 320, 240}, 0, 0, 0, 0);
         }, false},
        {"a backdrop turned a little", [](TRenderer& target) {
             target.SetBlend(TBlend::Solid);
             target.SetRotation(1);
             target.DrawTexture(Backdrop, TRectI{0, 0, 320, 240}, 0, 0, 0, 0);
         }, false},
        {"a backdrop that does not exist", [](TRenderer& target) {
             target.SetBlend(TBlend::Solid);
             target.DrawTexture(Backdrop + 7, TRectI{0, 0, 320, 240}, 0, 0, 0, 0);
         }, false},
        {"a backdrop asked for past its picture", [](TRenderer& target) {
             target.SetBlend(TBlend::Solid);
             target.DrawTexture(Backdrop, TRectI{0, 0, 330, 240}, -5, 0, 0, 0);
         }, false},
        {"a backdrop short of the edge", [](TRenderer& target) {
             target.SetBlend(TBlend::Solid);
             target.DrawTexture(Backdrop, TRectI{0, 0, 310, 240}, 0, 0, 0, 0);
         }, false},
    };
    for (const TCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        TCanvasRecorder target;
        target.SetVirtualResolution(320, 240);
        TDrawListRenderer frames(target);
        TPixels picture;
        picture.width = 8;
        picture.height = 8;
        picture.rgba.assign(8 * 8 * 4, 255);
        ASSERT_EQ(frames.CreateTexture(picture), 1);
        picture.width = 320;
        picture.height = 240;
        picture.rgba.assign(320 * 240 * 4, 255);
        ASSERT_EQ(frames.CreateTexture(picture), Backdrop);
        frames.Clear();
        frames.SetBlend(TBlend::Alpha);
        frames.SetAlpha(1);
        frames.SetColor(255, 255, 255);
        frames.SetRotation(0);
        frames.DrawTexture(1, TRectI{0, 0, 8, 8}, 50, 50, 0, 0); // under the cover
        test.cover(frames);
        frames.SetBlend(TBlend::Alpha);
        frames.SetAlpha(1);
        frames.SetRotation(0);
        frames.FillRect(100, 100, 5, 5); // over it
        frames.Present(0);
        target.calls.clear();
        // The next frame moves the picture under the cover: the whole frame is drawn again (a first frame).
        frames.Invalidate();
        frames.Clear();
        frames.SetBlend(TBlend::Alpha);
        frames.SetAlpha(1);
        frames.SetColor(255, 255, 255);
        frames.SetRotation(0);
        frames.DrawTexture(1, TRectI{0, 0, 8, 8}, 60, 50, 0, 0);
        test.cover(frames);
        frames.SetBlend(TBlend::Alpha);
        frames.SetAlpha(1);
        frames.SetRotation(0);
        frames.FillRect(100, 100, 5, 5);
        frames.Present(0);
        const bool underDrawn = !target.CallsOf(TKind::DrawTexture).empty() &&
                                target.CallsOf(TKind::DrawTexture).front().texture == 1;
        EXPECT_EQ(underDrawn, !test.hides);
        EXPECT_EQ(target.CallsOf(TKind::Clear).empty(), test.hides);
        EXPECT_EQ(target.CallsOf(TKind::FillRect).size(), test.fills) << "what lies over the cover is drawn";
    }
}
