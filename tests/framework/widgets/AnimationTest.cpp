/*
 * Pins down the timing of TAnimation tick by tick: how ratios run within a phase, how phases
 * follow each other, and when a cycling, held or ping-pong timeline finishes. A TEffectsWorld is
 * created first in each test because it sets the game's Delta to 1, which makes one Manage call
 * one whole tick. A tick is worth 5 ms here, so lengths given in milliseconds are divided by five
 * to get the expected tick counts.
 */
#include "framework/widgets/Animation.h"

#include "framework/widgets/EffectsWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Counting down, 5 of 20 ticks leave 1 - 5/20 = 0.75; counting up, the same 5 ticks give 0.25. The
// inverse ratio has to complement it in both directions.
TEST(Animation, RatiosFallOverAPhaseCountingDownAndRiseCountingUp)
{
    TEffectsWorld world;
    struct TCase
    {
        int reverse;
        int ticks;
        float ratio;
    };
    // 100 ms = 20 ticks.
    const TCase cases[] = {{0, 0, 1}, {0, 5, 0.75f}, {0, 15, 0.25f}, {1, 0, 0}, {1, 5, 0.25f}, {1, 10, 0.5f}};
    for (const TCase& c : cases)
    {
        auto animation = TAnimation::Create(100, 0, c.reverse, 0, 0);
        animation->Start();
        for (int tick = 0; tick < c.ticks; ++tick)
            animation->Manage();
        EXPECT_FLOAT_EQ(animation->GetRatio(), c.ratio) << "reverse " << c.reverse << " ticks " << c.ticks;
        EXPECT_FLOAT_EQ(animation->GetRatioInv(), 1 - c.ratio);
    }
}

TEST(Animation, CurvedRatios)
{
    TEffectsWorld world;
    TAnimation animation;
    animation.Init(100, 0, 1, 0, 0);
    struct TCase
    {
        float counter;
        float sine180;
        float sine;
    };
    const TCase cases[] = {{0, 0, 0}, {10, 0.5f, std::sin(3.14159265f / 4)}, {20, 1, 1}};
    for (const TCase& c : cases)
    {
        // The counter is set by hand, so the curves are checked at exact points without running
        // the timeline. Counting up, 10 of 20 is a ratio of 0.5, for which the plain sine gives
        // sin(pi/4), about 0.707, and the 180 variant 0.5.
        animation.Counter = c.counter;
        EXPECT_NEAR(animation.GetRatioSine180(), c.sine180, 1e-6) << c.counter;
        EXPECT_NEAR(animation.GetRatioInvSine180(), 1 - c.sine180, 1e-6) << c.counter;
        EXPECT_NEAR(animation.GetRatioSine(), c.sine, 1e-6) << c.counter;
    }
}

TEST(Animation, ZeroLengthPhaseIsCompleteAndEndsOnTheFirstTick)
{
    TEffectsWorld world;
    for (const int reverse : {0, 1})
    {
        auto animation = TAnimation::Create(0, 0, reverse, 0, 0);
        animation->Start();
        // A phase of no ticks would make the ratio 0/0. It counts as complete instead, which is 1
        // when counting up and 0 when counting down, and the curves stay finite.
        EXPECT_FLOAT_EQ(animation->GetRatio(), reverse ? 1.0f : 0.0f);
        EXPECT_TRUE(std::isfinite(animation->GetRatioSine180()));
        EXPECT_EQ(animation->GetAnimFrame(4), 0);
        // Manage answers 1 on the tick that ends the timeline, and Active drops because it is not
        // held.
        EXPECT_EQ(animation->Manage(), 1);
        EXPECT_EQ(animation->Finished, 1);
        EXPECT_EQ(animation->Active, 0);
    }
}

TEST(Animation, PhasesRunInOrder)
{
    TEffectsWorld world;
    auto animation = TAnimation::Create(10, 0, 0, 0, 0); // 2 ticks
    animation->AddPhase(20);                              // 4 ticks
    animation->InsertPhase(5, 1);                         // 1 tick, between the two
    animation->Start();
    int phaseAtTick[7] = {};
    for (int tick = 0; tick < 7; ++tick)
    {
        animation->Manage();
        phaseAtTick[tick] = animation->CurrentPhase;
    }
    // The phase is read after each Manage. Two ticks use up phase 0, so index 1 already shows
    // phase 1; its single tick leads to phase 2 at index 2. Four more ticks end the timeline at
    // index 6, which puts CurrentPhase back to 0.
    const int expected[7] = {0, 1, 2, 2, 2, 2, 0};
    for (int tick = 0; tick < 7; ++tick)
        EXPECT_EQ(phaseAtTick[tick], expected[tick]) << tick;
    EXPECT_EQ(animation->Finished, 1);
}

TEST(Animation, CyclingTimelineFinishesAfterLoopTotalRunsOrNever)
{
    TEffectsWorld world;
    struct TCase
    {
        int loopTotal;
        int finishedAfterTicks; // 0: never within the test
    };
    // Three runs of 4 ticks finish at tick 12. A loop total of 0 sets no limit, so 400 ticks, or
    // 100 runs, pass without finishing.
    const TCase cases[] = {{3, 12}, {0, 0}};
    for (const TCase& c : cases)
    {
        auto animation = TAnimation::Create(20, 0, 0, 1, 0); // 4 ticks a run
        animation->LoopTotal = c.loopTotal;
        animation->Start();
        int finishedAt = 0;
        for (int tick = 1; tick <= 400 && !finishedAt; ++tick)
        {
            animation->Manage();
            if (animation->Finished)
                finishedAt = tick;
        }
        EXPECT_EQ(finishedAt, c.finishedAfterTicks) << "loop total " << c.loopTotal;
    }
}

TEST(Animation, HeldTimelineStaysAtItsEnd)
{
    TEffectsWorld world;
    // The second argument holds the timeline at its end: Finished is raised, but Active stays 1
    // and the ratio stays at 1. Twenty ticks are ten times its length, yet LoopCount stays at 1,
    // so the held ticks do not count as further runs.
    auto animation = TAnimation::Create(10, 1, 1, 1, 0);
    animation->LoopTotal = 1;
    animation->Start();
    for (int tick = 0; tick < 20; ++tick)
        animation->Manage();
    EXPECT_EQ(animation->Active, 1);
    EXPECT_EQ(animation->Finished, 1);
    EXPECT_FLOAT_EQ(animation->GetRatio(), 1);
    EXPECT_EQ(animation->LoopCount, 1);
}

TEST(Animation, PingPongRunsBackThenForwards)
{
    TEffectsWorld world;
    auto animation = TAnimation::Create(20, 0, 0, 1, 1); // 4 ticks, counting down
    animation->Start();
    for (int tick = 0; tick < 4; ++tick)
        animation->Manage();
    // The end of a run flips Direction and Reverse together, so the next run counts up and is half
    // way after 2 of its 4 ticks.
    EXPECT_EQ(animation->Direction, 0);
    EXPECT_EQ(animation->Reverse, 1);
    for (int tick = 0; tick < 2; ++tick)
        animation->Manage();
    EXPECT_FLOAT_EQ(animation->GetRatio(), 0.5f);
    // Two of these ticks complete the second run and flip both flags back; the third is already in
    // the next run. Finished stays 0 because the timeline goes on cycling.
    for (int tick = 0; tick < 3; ++tick)
        animation->Manage();
    EXPECT_EQ(animation->Direction, 1);
    EXPECT_EQ(animation->Reverse, 0);
    EXPECT_EQ(animation->Finished, 0);
}

TEST(Animation, FullTimelineIgnoresMorePhases)
{
    TEffectsWorld world;
    TAnimation animation;
    animation.Init(10, 0, 0, 0, 0);
    // Init makes the first phase, so far more are asked for than fit. Both AddPhase and
    // InsertPhase must drop what exceeds MAX_PHASES.
    for (int phase = 0; phase < 60; ++phase)
        animation.AddPhase(10);
    animation.InsertPhase(10, 3);
    EXPECT_EQ(animation.TotalPhases, TAnimation::MAX_PHASES);
}
} // namespace
