/*
 * Keeps the due time in fractional milliseconds, so rounding sleeps down does not build up drift.
 */
#include "platform/FramePacer.h"

#include <cmath>

void TFramePacer::SetRate(int framesPerSecond)
{
    interval = 1000.0 / (framesPerSecond > 0 ? framesPerSecond : 60);
    started = false;
}

int TFramePacer::SleepAfterFrame(std::int64_t now)
{
    const double clock = static_cast<double>(now);
    due = started ? due + interval : clock + interval;
    started = true;
    // With interval 20, due 100 and clock 130, the schedule restarts at 130 without sleeping.
    if (due < clock - interval)
        due = clock;
    return due > clock ? static_cast<int>(std::floor(due - clock)) : 0;
}
