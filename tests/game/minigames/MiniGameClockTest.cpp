#include "game/minigames/MiniGameClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct TStartCase
{
    int baseSeconds;
    int eggTimerOwned;
    int eggTimerAmount;
    int expected;
};

TEST(MiniGameClockTest, EggTimerAddsItsSecondsOnlyWhenOwned)
{
    const std::vector<TStartCase> cases = {
        {30, 0, 10, 30}, // match-3 without the egg timer
        {30, 1, 10, 40}, // match-3 with it
        {20, 1, 10, 30}, // match-them-up with it
        {15, 0, 0, 15},
        {15, 2, 5, 20}, // a store flag holds the item's uses: any non-zero value owns it
    };
    for (const TStartCase& test : cases)
        EXPECT_EQ(MiniGameStartSeconds(test.baseSeconds, test.eggTimerOwned, test.eggTimerAmount), test.expected)
            << test.baseSeconds << " base, owned " << test.eggTimerOwned;
}

TEST(MiniGameClockTest, CountsOncePerRealSecondWhateverTheCallRate)
{
    TMiniGameClock clock = TMiniGameClock::CreateMiniGameClock(30, 5000);
    // Called every 5 ms for 999 ms: nothing yet.
    for (int now = 5000; now < 6000; now += 5)
        EXPECT_EQ(clock.Manage(now).sound, TClockSound::None) << now;
    EXPECT_EQ(clock.Seconds(), 30);
    EXPECT_NE(clock.Manage(6000).sound, TClockSound::None);
    EXPECT_EQ(clock.Seconds(), 29);
    // A call 2.5 s late counts one second, and the next one is a whole second after that call.
    clock.Manage(9500);
    EXPECT_EQ(clock.Seconds(), 28);
    EXPECT_EQ(clock.Manage(10499).sound, TClockSound::None);
    clock.Manage(10500);
    EXPECT_EQ(clock.Seconds(), 27);
}

struct TTickCase
{
    int shown; // seconds after the tick
    TClockSound sound;
    float pitch;
    int warning;
};

TEST(MiniGameClockTest, CountDownTicksTurnToTheAlarmAtTenSecondsLeft)
{
    // Counting down from 13 to 0 with the 10-second warning, one tick per second.
    const std::vector<TTickCase> expected = {
        {12, TClockSound::Tick, 2.0f, 0},  {11, TClockSound::Tick, 2.0f, 0},  {10, TClockSound::Alarm, 1.0f, 1},
        {9, TClockSound::Alarm, 1.0f, 1},  {8, TClockSound::Alarm, 1.0f, 1},  {7, TClockSound::Alarm, 1.0f, 1},
        {6, TClockSound::Alarm, 1.0f, 1},  {5, TClockSound::Alarm, 1.5f, 1},  {4, TClockSound::Alarm, 1.5f, 1},
        {3, TClockSound::Alarm, 1.5f, 1},  {2, TClockSound::Alarm, 1.5f, 1},  {1, TClockSound::Alarm, 1.5f, 1},
        {0, TClockSound::Alarm, 1.5f, 1},
    };
    TMiniGameClock clock = TMiniGameClock::CreateMiniGameClock(13, 0);
    EXPECT_EQ(clock.WarningDue(), 0);
    int now = 0;
    for (const TTickCase& test : expected)
    {
        EXPECT_EQ(clock.Reached(), 0) << "before " << test.shown;
        now += 1000;
        const TClockTick tick = clock.Manage(now);
        EXPECT_EQ(clock.Seconds(), test.shown);
        EXPECT_EQ(tick.sound, test.sound) << test.shown;
        EXPECT_FLOAT_EQ(tick.pitch, test.pitch) << test.shown;
        EXPECT_EQ(clock.WarningDue(), test.warning) << test.shown;
        EXPECT_EQ(clock.Deg(), test.shown * 6);
    }
    EXPECT_EQ(clock.Reached(), 1);
}

TEST(MiniGameClockTest, CountUpWarnsBeforeItsEnd)
{
    TMiniGameClock clock(0, TMiniGameClock::CountUp, 20, 10, 0);
    std::vector<TClockSound> sounds;
    for (int second = 1; second <= 20; ++second)
        sounds.push_back(clock.Manage(second * 1000).sound);
    EXPECT_EQ(sounds[8], TClockSound::Tick);   // 9
    EXPECT_EQ(sounds[9], TClockSound::Alarm);  // 10 = 20 - 10
    EXPECT_EQ(sounds[19], TClockSound::Alarm); // 20
    EXPECT_EQ(clock.WarningDue(), 1);
    EXPECT_EQ(clock.Reached(), 1);
    // The hand goes once round a minute.
    EXPECT_EQ(clock.Deg(), 120);
}

TEST(MiniGameClockTest, InitRestartsFromZeroASecondLater)
{
    TMiniGameClock clock(0, TMiniGameClock::CountUp, 60, 10, 0);
    clock.Manage(1000);
    clock.Manage(2000);
    clock.Init(2100);
    EXPECT_EQ(clock.Seconds(), 0);
    EXPECT_EQ(clock.Manage(3099).sound, TClockSound::None);
    clock.Manage(3100);
    EXPECT_EQ(clock.Seconds(), 1);
}
} // namespace
