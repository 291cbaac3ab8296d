/*
 * Checks how frame times in milliseconds become game ticks of 5 ms. Some tests feed
 * TFixedRateLogic times directly; others use TLoopWorld, which moves a manual clock on, runs the
 * main loop once and reads back the step factors that its screen noted. The clock has to move
 * before the loop runs, because the loop takes its time from it.
 */
#include "framework/core/FixedRateLogic.h"
#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/core/Screen.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A screen that records the step factor of every logic tick it is given.
class TCountingScreen : public TScreen
{
public:
    void Logic() override { deltas.push_back(Delta()); }
    void Draw() override {}
    std::vector<float> deltas;
};

struct TLoopWorld
{
    TLoopWorld()
    {
        game.game.Clock = &clock;
        game.game.CurrentTScreen = &screen;
        game.game.StopLogicWhenFading = 1;
        clock.Set(1000);
        // Init takes the clock's reading after it was set to 1000, so the first frame is timed
        // from there and not from 0.
        game.game.FixedRateLogic->Init(clock.Millisecs());
    }
    // Runs one frame that took ms milliseconds and answers the step factors of its ticks.
    std::vector<float> Frame(int ms)
    {
        screen.deltas.clear();
        clock.Advance(ms);
        game.game.MainLogicLoop();
        return screen.deltas;
    }

    TTestGame game;
    TManualClock clock;
    TCountingScreen screen;
};
} // namespace

TEST(FixedRateLogic, FrameTimesBecomeWholeTicksAndARest)
{
    struct TCase
    {
        int frameMs;
        std::vector<float> deltas;
    };
    const TCase cases[] = {
        {5, {1.0f}},
        {12, {1.0f, 1.0f, 0.4f}},
        {3, {0.6f}},
        // A stall (say the process was stopped) advances the game by 50 ms only.
        {300, std::vector<float>(10, 1.0f)},
    };
    for (const TCase& test : cases)
    {
        // A new world for each case keeps the timing history of one out of the next. A 12 ms frame
        // is 12 / 5 = 2.4 ticks: two full steps, then one of 0.4.
        TLoopWorld world;
        const std::vector<float> deltas = world.Frame(test.frameMs);
        ASSERT_EQ(deltas.size(), test.deltas.size()) << test.frameMs << " ms";
        for (size_t i = 0; i < deltas.size(); ++i)
            EXPECT_NEAR(deltas[i], test.deltas[i], 1e-4) << test.frameMs << " ms, tick " << i;
    }
}

TEST(FixedRateLogic, FirstFiveFramesUseTheirOwnTimeThenTheHistoryAverages)
{
    TFixedRateLogic timer;
    timer.Create();
    timer.Init(0);
    std::int64_t now = 0;
    auto frame = [&](int ms, bool vsync) {
        now += ms;
        timer.Calc(now, false, vsync);
        return timer.NumTicks;
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(frame(10, false), 2.0) << "frame " << i;
    EXPECT_EQ(timer.HistorySize, 1) << "the first five frames leave the history alone";
    EXPECT_DOUBLE_EQ(frame(20, false), 4.0);  // history [20]
    EXPECT_DOUBLE_EQ(frame(10, false), 3.0);  // history [20, 10]: average 15
    // The average is 40 / 3 ms, which at 5 ms a tick gives 8 / 3 ticks.
    EXPECT_DOUBLE_EQ(frame(10, false), 8.0 / 3.0 * 1.0); // [20, 10, 10]
    // With vertical sync, a frame time more than 1 ms off the average is taken over at once.
    EXPECT_DOUBLE_EQ(frame(30, true), 6.0);
}

TEST(FixedRateLogic, BackwardsClockRepeatsThePreviousFrame)
{
    TFixedRateLogic timer;
    timer.Create();
    timer.Init(1000);
    timer.Calc(1012, false, false);
    EXPECT_NEAR(timer.NumTicks, 2.4, 1e-9);
    // The clock now reads 112 ms less than before. No negative time may come out, so the 12 ms of
    // the last frame count again.
    timer.Calc(900, false, false);
    EXPECT_NEAR(timer.NumTicks, 2.4, 1e-9);
    EXPECT_EQ(timer.Current, 2);
}

TEST(FixedRateLogic, FastModeRunsOneTickAndSlowMotionKeepsAnimationLengths)
{
    TTestGame world;
    TGame& game = world.game;
    EXPECT_FLOAT_EQ(game.CalcAnimLength(500), 100.0f);
    game.SlowMotionOn();
    EXPECT_FLOAT_EQ(game.FixedRateLogic->MS, 20.0f);
    // Dividing by the slowed MS would give 500 / 20 = 25 ticks, so the conversion has to stay at 5
    // ms a tick.
    EXPECT_FLOAT_EQ(game.CalcAnimLength(500), 100.0f) << "500 ms stays 100 ticks in slow motion";
    EXPECT_EQ(game.CalcMilliSecsFromFrames(100), 500);
    game.SlowMotionOff();
    game.FixedRateLogic->Calc(123456, true, false);
    EXPECT_DOUBLE_EQ(game.FixedRateLogic->NumTicks, 1.0);
}

TEST(FixedRateLogic, PausedGameDrawsButRunsNoLogic)
{
    TLoopWorld world;
    world.game.game.Paused = 1;
    EXPECT_TRUE(world.Frame(20).empty());
    world.game.game.Paused = 0;
    // The 20 ms spent in pause are not caught up: 20 / 5 = 4 ticks run, not 8.
    EXPECT_EQ(world.Frame(20).size(), 4u);
}

TEST(FixedRateLogic, FixedTicksRunExactlyThatManyWholeTicks)
{
    TLoopWorld world;
    world.game.game.FixedTicks = 4;
    // The 1000 ms play no part here; by time alone, the 50 ms limit would give 10 ticks.
    const std::vector<float> deltas = world.Frame(1000);
    EXPECT_EQ(deltas, std::vector<float>(4, 1.0f));
    EXPECT_EQ(world.game.game.TickCount, 4);
}
