/*
 * Checks sprites through the draw calls they leave in the recording world and through the fields
 * that their per-tick methods change. The drawing tests cover position, scale, shadow, glow,
 * overlay and scrolling, and what each draw leaves behind in the renderer. The others step
 * animation, rotation and movement by hand, one call per tick, with animation lengths given in
 * milliseconds at 5 ms a tick.
 */
#include "framework/widgets/Sprite.h"

#include "framework/widgets/EffectsWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// One way to draw the same 40 x 20 picture at (100, 50); fields named expected hold what must
// reach the renderer.
struct TDrawCase
{
    const char* what;
    float scaleX;
    float baseScaleX;
    float rotation;
    int wide;
    float expectedX;
    float expectedScaleX;
};

class SpriteDrawing : public testing::TestWithParam<TDrawCase>
{
};

TEST_P(SpriteDrawing, PutsTheHandleOnThePositionWithScaleAndRotation)
{
    const TDrawCase& c = GetParam();
    TEffectsWorld world;
    // The wide-screen margin is added to the sprite's x at drawing time, so 100 arrives as 271.
    world.test.game.WideScreenOffSetX = c.wide ? 171.0f : 0.0f;
    auto sprite = TSprite::Create(world.Picture(40, 20), 100, 50, 0);
    sprite->ScaleX = c.scaleX;
    sprite->BaseScaleX = c.baseScaleX;
    sprite->Rotation = c.rotation;
    world.ClearCalls();

    sprite->Draw();

    const auto draws = world.Draws();
    ASSERT_EQ(draws.size(), 1u) << c.what;
    EXPECT_FLOAT_EQ(draws[0].x, c.expectedX) << c.what;
    EXPECT_FLOAT_EQ(draws[0].y, 50) << c.what;
    // The handle is the picture's middle, half of 40 x 20. It stays unscaled, and a mirrored
    // sprite keeps its x, since the negative scale flips it around the handle.
    EXPECT_FLOAT_EQ(draws[0].handleX, 20) << c.what;
    EXPECT_FLOAT_EQ(draws[0].handleY, 10) << c.what;
    EXPECT_FLOAT_EQ(draws[0].scaleX, c.expectedScaleX) << c.what;
    EXPECT_FLOAT_EQ(draws[0].rotation, c.rotation) << c.what;
    // The drawing state is back to plain for whoever draws next.
    EXPECT_FLOAT_EQ(world.Renderer().GetScaleX(), 1);
    EXPECT_FLOAT_EQ(world.Renderer().GetRotation(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteDrawing,
                         testing::Values(TDrawCase{"plain", 1, 1, 0, 0, 100, 1},
                                         TDrawCase{"mirrored", -1, 1, 0, 0, 100, -1},
                                         TDrawCase{"rotated about the handle", 1, 1, 30, 0, 100, 1},
                                         TDrawCase{"base scale times scale", 1.5f, 2, 0, 0, 100, 3},
                                         TDrawCase{"wide screen", 1, 1, 0, 1, 271, 1}));

// Entries cut from a sheet must draw their own rectangle, never the whole 256 x 256 sheet. The
// main entry's handle is its own middle, 20 of 40, while the overlay's stays at 0.
TEST(Sprite, AtlasEntryDrawsOnlyItsRectangleForShadowImageAndOverlay)
{
    TEffectsWorld world;
    const TGameImageRef sheet = world.Picture(256, 256);
    auto sprite = TSprite::Create(TEffectsWorld::AtlasEntry(sheet, 64, 32, 40, 20, 1), 100, 50, 0);
    sprite->SetShadow(1, 3, 4, 0.5f);
    sprite->Alpha = 0.8f;
    sprite->SecondImage = TEffectsWorld::AtlasEntry(sheet, 0, 128, 16, 8, 0);
    world.ClearCalls();

    sprite->Draw();

    const auto draws = world.Draws();
    ASSERT_EQ(draws.size(), 3u);
    // In drawing order: the shadow uses the sprite's rectangle, then comes the sprite, then the
    // overlay on top.
    const TRectI expected[] = {{64, 32, 40, 20}, {64, 32, 40, 20}, {0, 128, 16, 8}};
    for (std::size_t i = 0; i < draws.size(); ++i)
    {
        EXPECT_EQ(draws[i].source.x, expected[i].x) << i;
        EXPECT_EQ(draws[i].source.y, expected[i].y) << i;
        EXPECT_EQ(draws[i].source.w, expected[i].w) << i;
        EXPECT_EQ(draws[i].source.h, expected[i].h) << i;
    }
    // The shadow: black, offset, at ShadowAlpha x Alpha; then the sprite in white at its alpha.
    EXPECT_EQ(draws[0].red + draws[0].green + draws[0].blue, 0);
    EXPECT_FLOAT_EQ(draws[0].x, 103);
    EXPECT_FLOAT_EQ(draws[0].y, 54);
    EXPECT_FLOAT_EQ(draws[0].alpha, 0.4f);
    EXPECT_EQ(draws[1].red, 255);
    EXPECT_FLOAT_EQ(draws[1].alpha, 0.8f);
    EXPECT_FLOAT_EQ(draws[1].handleX, 20);
    EXPECT_FLOAT_EQ(draws[2].x, 100);
    EXPECT_FLOAT_EQ(draws[2].handleX, 0);
}

// The shadow is drawn first and in black, so the colour must be put back before the sprite itself,
// or the sprite would come out black as well.
TEST(Sprite, ShadowRestoresTheSpritesTintOrTheColourInForce)
{
    TEffectsWorld world;
    auto sprite = TSprite::Create(world.Picture(10, 10), 0, 0, 0);
    sprite->Shadow = 1;
    sprite->Color = TColor{200, 100, 50, 1};
    sprite->Draw();
    auto draws = world.Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].red, 200);
    EXPECT_EQ(draws[1].green, 100);
    EXPECT_EQ(draws[1].blue, 50);

    world.ClearCalls();
    // Without a tint of its own, the sprite takes the colour the renderer had before the shadow
    // changed it.
    sprite->Color.reset();
    world.Renderer().SetColor(10, 20, 30);
    sprite->Draw();
    draws = world.Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].red, 10);
    EXPECT_EQ(draws[1].blue, 30);
}

TEST(Sprite, GlowDrawsAgainWithLightAndLeavesAlphaBlending)
{
    TEffectsWorld world;
    auto sprite = TSprite::Create(world.Picture(10, 10), 0, 0, 0);
    sprite->SetGlow(1, 0.5f, 0, 0, 1);
    world.Renderer().SetBlend(TBlend::Alpha);
    sprite->Draw();
    const auto draws = world.Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].blend, TBlend::Light);
    // 0.5 x 255 = 127.5, cut down to 127.
    EXPECT_EQ(draws[1].red, 127);
    EXPECT_EQ(world.Renderer().GetBlend(), TBlend::Alpha);

    world.ClearCalls();
    world.Renderer().SetBlend(TBlend::Solid);
    // An invisible sprite must return before it touches the blend mode, which is why the mode is
    // set to something other than the Alpha that a glow leaves.
    sprite->visible = 0;
    EXPECT_EQ(sprite->DrawLight(1, 1, 1, 1, nullptr), 0);
    EXPECT_TRUE(world.Draws().empty());
    EXPECT_EQ(world.Renderer().GetBlend(), TBlend::Solid);
}

// The scroll is taken off both draws: 100 - 30 = 70 and 50 - 10 = 40. The shadow keeps its default
// offset of 3 from there.
TEST(Sprite, ScrolledDrawingSubtractsTheScrollFromImageAndShadow)
{
    TEffectsWorld world;
    world.test.game.ScrollX = 30;
    world.test.game.ScrollY = 10;
    auto sprite = TSprite::Create(world.Picture(10, 10), 100, 50, 0);
    sprite->Shadow = 1;
    sprite->DrawWithOffset();
    const auto draws = world.Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(draws[0].x, 73);
    EXPECT_FLOAT_EQ(draws[0].y, 43);
    EXPECT_FLOAT_EQ(draws[1].x, 70);
    EXPECT_FLOAT_EQ(draws[1].y, 40);
}

TEST(Sprite, SingleFrameNeverAnimates)
{
    TEffectsWorld world;
    TSprite sprite;
    sprite.FramesTotal = 1;
    sprite.AnimCounter = 5;
    for (int tick = 0; tick < 10; ++tick)
        EXPECT_EQ(sprite.ManageAnim(), 0);
    EXPECT_EQ(sprite.frame, 0);
}

// Two loops of 4 ticks: the first end, at tick 4, wraps to 0 and runs the callback; the second, at
// tick 8, stops on the last frame without it. Both ends are reported by ManageAnim, so bounds
// reaches 2 while calls stays at 1.
TEST(Sprite, LoopCountWrapsOnceWithCallbackThenStopsWithout)
{
    TEffectsWorld world;
    TSprite sprite;
    int calls = 0;
    sprite.AnimStoppedFunction = [&](TSprite&) { return ++calls; };
    sprite.SetupAnim(4, 20, 1, 0, 0, 0, 1); // 4 ticks, counting up
    sprite.LoopCount = 2;
    int bounds = 0;
    for (int tick = 0; tick < 8; ++tick)
        bounds += sprite.ManageAnim();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sprite.Loop, 0);
    EXPECT_FLOAT_EQ(sprite.AnimCounter, 4);
    EXPECT_EQ(sprite.frame, 3);
    EXPECT_EQ(bounds, 2);
}

// The bounce lands one frame inside so that the end frame isn't shown for double the time. At the
// top it mirrors: six ticks take the counter from 2 to 8, which bounces to 8 - 2 = 6.
TEST(Sprite, PingPongCountingDownBouncesOneFrameBackInside)
{
    TEffectsWorld world;
    TSprite sprite;
    sprite.SetupAnim(4, 40, 0, 0, 0, 1, 1); // 8 ticks, frames of 2 ticks, starting at the top
    for (int tick = 0; tick < 8; ++tick)
        sprite.ManageAnim();
    // Reached 0: bounced to 0 + FrameLength and now counts up.
    EXPECT_FLOAT_EQ(sprite.AnimCounter, 2);
    EXPECT_EQ(sprite.AnimReverse, 1);
    for (int tick = 0; tick < 6; ++tick)
        sprite.ManageAnim();
    EXPECT_FLOAT_EQ(sprite.AnimCounter, 6);
    EXPECT_EQ(sprite.AnimReverse, 0);
}

TEST(Sprite, ZeroLengthAnimationIsSafe)
{
    TEffectsWorld world;
    TSprite sprite;
    sprite.SetupAnim(3, 0, 1, 0, 0, 0, 1);
    EXPECT_EQ(sprite.AnimLength, 0);
    for (int tick = 0; tick < 5; ++tick)
        sprite.ManageAnim();
    EXPECT_GE(sprite.frame, 0);
    EXPECT_LE(sprite.frame, 2);
    // Zero frames would make length / frames infinite, and that would spread into later frame
    // sums.
    sprite.SetupAnim(0, 100, 1, 0, 0, 0, 1);
    EXPECT_TRUE(std::isfinite(sprite.FrameLength));
}

TEST(Sprite, FrameOfClock)
{
    struct TCase
    {
        float clock;
        float length;
        int frames;
        int up;
        int expected;
    };
    // Ten units over 4 frames are 2.5 each, so 5 counting up is frame 2, and 10 is held at 3 where
    // the division gives 4. Counting down, the boundary 2.5 still belongs to frame 3. Zero length
    // and NaN give frame 0. Values like 1e30 must be limited before they become an int, as
    // converting a float outside the int range is undefined.
    const TCase cases[] = {{0, 10, 4, 1, 0},   {5, 10, 4, 1, 2},    {10, 10, 4, 1, 3}, {0, 10, 4, 0, 3},
                           {2.5f, 10, 4, 0, 3}, {9.9f, 10, 4, 0, 0}, {5, 0, 4, 1, 0},   {NAN, 10, 4, 1, 0},
                           {-50, 10, 4, 1, 0},  {1e30f, 10, 4, 1, 3}};
    for (const TCase& c : cases)
        EXPECT_EQ(FrameOfClock(c.clock, c.length, c.frames, c.up), c.expected)
            << c.clock << "/" << c.length << " up " << c.up;
}

TEST(Sprite, LoopedRotationStaysWithinAFullTurn)
{
    TEffectsWorld world;
    // Speeds beyond a full turn show why adding or subtracting 360 once per tick isn't enough: 725
    // is two turns and 5 degrees.
    for (const float speed : {7.0f, -7.0f, 725.0f, -1000000.0f})
    {
        TSprite sprite;
        sprite.SetupRotation(speed, 0, 1, 0);
        for (int tick = 0; tick < 200; ++tick)
        {
            sprite.ManageRotation();
            ASSERT_GE(sprite.Rotation, 0) << speed;
            ASSERT_LT(sprite.Rotation, 360) << speed;
        }
    }
}

TEST(Sprite, UniformScaleAndMovement)
{
    TEffectsWorld world;
    TSprite sprite;
    // A second scale of 0 means the same as the first, not a flattened sprite.
    sprite.SetScaleXY(2, 0);
    EXPECT_FLOAT_EQ(sprite.ScaleY, 2);
    sprite.dx = 2;
    sprite.dy = -1;
    // Gravity acts after the step: y goes to -1, dy becomes -0.5, then y goes to -1.5. Applied
    // before the step it would end at -0.5.
    sprite.ygravity = 0.5f;
    sprite.Move();
    sprite.Move();
    EXPECT_FLOAT_EQ(sprite.x, 4);
    EXPECT_FLOAT_EQ(sprite.y, -1.5f);
    sprite.Rotation = 90;
    sprite.speed = 3;
    sprite.ygravity = 0;
    sprite.MoveForward();
    // Rotation 90 points right, so the 3 goes to x alone; the tolerance is for rounding in the
    // trigonometry.
    EXPECT_NEAR(sprite.x, 7, 1e-4);
    EXPECT_NEAR(sprite.y, -1.5f, 1e-4);
}

TEST(Sprite, KillingAttachedSpritesThatPointAtEachOtherEnds)
{
    auto first = std::make_shared<TSprite>();
    auto second = std::make_shared<TSprite>();
    first->AttachedSprite = second;
    second->AttachedSprite = first;
    // Kill has to drop its own link before following it, or the two would call each other without
    // end. The cleared links also break the cycle of shared pointers that would keep both alive.
    first->Kill();
    EXPECT_FALSE(first->AttachedSprite);
    EXPECT_FALSE(second->AttachedSprite);
}
} // namespace
