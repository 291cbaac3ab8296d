#include "platform/FramePacer.h"

#include <gtest/gtest.h>

// Frames end at the given clock readings; the pacer says how long to sleep so the next one starts on time.
TEST(FramePacer, SleepsOutTheRestOfEachRefreshInterval)
{
    TFramePacer pacer;
    pacer.SetRate(50);                          // 20 ms a frame
    EXPECT_EQ(pacer.SleepAfterFrame(1000), 20); // the first frame starts the schedule: next due at 1020
    EXPECT_EQ(pacer.SleepAfterFrame(1023), 17); // due at 1040, whatever the last frame took
    EXPECT_EQ(pacer.SleepAfterFrame(1079), 0);  // a slow frame (due 1060): no sleep
    EXPECT_EQ(pacer.SleepAfterFrame(1081), 0);  // due 1080: the schedule holds, so the next sleep is shorter
    EXPECT_EQ(pacer.SleepAfterFrame(1085), 15); // due 1100
    EXPECT_EQ(pacer.SleepAfterFrame(1300), 0);  // far behind (a stall): a new schedule, no rush of frames
    EXPECT_EQ(pacer.SleepAfterFrame(1305), 15); // due 1320
}

// At 60 Hz, with a whole-millisecond clock and sleep, a second holds 60 frames, not 62 or 58.
TEST(FramePacer, KeepsTheRateWithAMillisecondClock)
{
    TFramePacer pacer;
    pacer.SetRate(60);
    long long now = 0;
    int frames = 0;
    while (now < 1000)
    {
        now += 2; // the frame's own work
        now += pacer.SleepAfterFrame(now);
        ++frames;
    }
    EXPECT_EQ(frames, 60);
}
