/*
 * Checks the renderer that records calls instead of being judged by its picture. Drawing calls are
 * stored in order in one list, each with a copy of the colour, blend, scale, rotation, origin and
 * viewport in force at that moment, so later setters must not alter earlier entries. The second
 * test covers the bookkeeping around it: texture ids, sizes and live count, and the frame handed
 * back by ReadPixels.
 */
#include "platform/RecordingRenderer.h"

#include <gtest/gtest.h>

using TCallKind = TRecordingRenderer::TCallKind;

TEST(RecordingRendererTest, KeepsEveryCallWithTheStateInForce)
{
    TRecordingRenderer renderer(800, 600);
    TPixels pixels;
    pixels.width = 4;
    pixels.height = 2;
    pixels.rgba.assign(4 * 2 * 4, 255);
    const TTextureId texture = renderer.CreateTexture(pixels);
    ASSERT_GT(texture, 0);

    renderer.SetVirtualResolution(1024, 768);
    renderer.SetOrigin(171, 0);
    // 300 and -5 lie outside the 0 to 255 range on purpose; they are expected back as 255 and 0.
    renderer.SetColor(10, 300, -5);
    renderer.SetAlpha(0.25f);
    renderer.SetBlend(TBlend::Light);
    renderer.SetScale(-2, 3);
    renderer.SetRotation(45);
    renderer.DrawTexture(texture, {1, 0, 2, 2}, 50, 60, 1, 1);
    // Changing the blend between two draws shows that state is captured per call: the texture draw
    // keeps Light while the polygon gets Solid.
    renderer.SetBlend(TBlend::Solid);
    renderer.FillPoly({{0, 0}, {5, 0}, {0, 5}});
    renderer.Line(1, 2, 3, 4);

    const auto draws = renderer.CallsOf(TCallKind::DrawTexture);
    ASSERT_EQ(draws.size(), 1u);
    const auto& draw = draws.front();
    EXPECT_EQ(draw.texture, texture);
    EXPECT_EQ(draw.source.x, 1);
    EXPECT_EQ(draw.source.w, 2);
    EXPECT_EQ(draw.x, 50);
    EXPECT_EQ(draw.y, 60);
    EXPECT_EQ(draw.handleX, 1);
    EXPECT_EQ(draw.red, 10);
    EXPECT_EQ(draw.green, 255) << "colours are clamped";
    EXPECT_EQ(draw.blue, 0);
    EXPECT_EQ(draw.alpha, 0.25f);
    EXPECT_EQ(draw.blend, TBlend::Light);
    EXPECT_EQ(draw.scaleX, -2);
    EXPECT_EQ(draw.scaleY, 3);
    EXPECT_EQ(draw.rotation, 45);
    EXPECT_EQ(draw.origin.x, 171);
    EXPECT_EQ(draw.viewport.w, 1024) << "a new virtual resolution resets the viewport";

    // Eleven calls after CreateTexture leave only five more entries: the virtual resolution, the
    // origin and the three draws. Colour, alpha, blend, scale and rotation setters add none and
    // show up only in the draws that follow them, hence FillPoly at index 4.
    ASSERT_EQ(renderer.calls.size(), 6u);
    EXPECT_EQ(renderer.calls[0].kind, TCallKind::CreateTexture);
    EXPECT_EQ(renderer.calls[2].kind, TCallKind::SetOrigin);
    EXPECT_EQ(renderer.calls[4].kind, TCallKind::FillPoly);
    EXPECT_EQ(renderer.calls[4].points.size(), 3u);
    EXPECT_EQ(renderer.calls[4].blend, TBlend::Solid);
    EXPECT_EQ(renderer.calls[5].width, 3) << "a line keeps its end point";
    EXPECT_EQ(renderer.calls[5].height, 4);
}

TEST(RecordingRendererTest, TracksTexturesAndReturnsABlackFrame)
{
    TRecordingRenderer renderer(8, 4);
    TPixels pixels;
    pixels.width = 3;
    pixels.height = 5;
    pixels.rgba.assign(3 * 5 * 4, 0);
    const TTextureId first = renderer.CreateTexture(pixels);
    const TTextureId second = renderer.CreateTexture(pixels);
    EXPECT_NE(first, second);
    // One byte short: 59 instead of the 3 * 5 * 4 = 60 that the size calls for.
    pixels.rgba.pop_back();
    EXPECT_EQ(renderer.CreateTexture(pixels), NoTexture) << "pixels that do not match the size are refused";
    int width = 0;
    int height = 0;
    ASSERT_TRUE(renderer.TextureSize(first, width, height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 5);
    renderer.DestroyTexture(first);
    EXPECT_FALSE(renderer.TextureSize(first, width, height));
    // Two textures were made, one was refused and one destroyed, which leaves one.
    EXPECT_EQ(renderer.LiveTextureCount(), 1);

    // The frame must follow the new output size, not the 8 by 4 given at construction.
    renderer.SetOutputSize(6, 2);
    const TPixels frame = renderer.ReadPixels();
    EXPECT_EQ(frame.width, 6);
    EXPECT_EQ(frame.height, 2);
    ASSERT_EQ(frame.rgba.size(), 6u * 2u * 4u);
    // Black here is opaque: every fourth byte, the alpha, is 255 and the colour bytes are 0.
    for (size_t index = 0; index < frame.rgba.size(); ++index)
        EXPECT_EQ(frame.rgba[index], index % 4 == 3 ? 255 : 0) << index;
}
