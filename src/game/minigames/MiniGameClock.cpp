/*
 * Moves a shown second by one step of motion each time the caller's time reaches a stored
 * deadline, then picks the tick sound and pitch from the new value. Warning, end and sound tests
 * compare that value with maxtime, mirrored by the sign of motion. Manage has to be called
 * repeatedly, since counting happens nowhere else.
 */
#include "game/minigames/MiniGameClock.h"

TMiniGameClock::TMiniGameClock(int seconds, int motion, int maxtime, int warnTime, int nowMs)
    : time(nowMs + 1000), seconds(seconds), maxtime(maxtime), motion(motion), warnTime(warnTime)
{
}

TMiniGameClock TMiniGameClock::CreateMiniGameClock(int seconds, int nowMs)
{
    return TMiniGameClock(seconds, CountDown, 0, MiniGameWarnTime, nowMs);
}

void TMiniGameClock::Init(int nowMs)
{
    time = nowMs + 1000;
    seconds = 0;
}

TClockTick TMiniGameClock::Manage(int nowMs)
{
    if (nowMs < time)
        return {};
    seconds += motion;
    // Re-arming from nowMs, not from the old deadline, carries any lateness forward: a call at
    // 1016 puts the next second at 2016.
    time = nowMs + 1000;
    // The hand follows the shown value; a negative value still gives an angle on the face.
    deg = ((seconds % 60 + 60) % 60) * 6;
    return {SoundFor(seconds), PitchFor(seconds)};
}

int TMiniGameClock::WarningDue() const
{
    if (motion < 0)
        return seconds <= maxtime + warnTime ? 1 : 0;
    return seconds >= maxtime - warnTime ? 1 : 0;
}

int TMiniGameClock::Reached() const
{
    if (motion < 0)
        return seconds <= maxtime ? 1 : 0;
    return seconds >= maxtime ? 1 : 0;
}

TClockSound TMiniGameClock::SoundFor(int value) const
{
    if (motion < 0)
        return value > maxtime + warnTime ? TClockSound::Tick : TClockSound::Alarm;
    return value < maxtime - warnTime ? TClockSound::Tick : TClockSound::Alarm;
}

// Counting down to 0 with warnTime 10, values from 11 up give 2.0, 10 to 6 give 1.0, and 5 and
// below give 1.5.
float TMiniGameClock::PitchFor(int value) const
{
    if (motion >= 0)
    {
        if (SoundFor(value) == TClockSound::Tick)
            return 1.0f;
        return value > maxtime + warnTime / 2 ? 2.0f : 1.0f;
    }
    if (SoundFor(value) == TClockSound::Tick)
        return value > maxtime + 4 ? 2.0f : 1.0f;
    // The alarm speeds up for the last half of the warning.
    return value < maxtime + warnTime / 2 + 1 ? 1.5f : 1.0f;
}

int MiniGameStartSeconds(int baseSeconds, int eggTimerOwned, int eggTimerAmount)
{
    return eggTimerOwned != 0 ? baseSeconds + eggTimerAmount : baseSeconds;
}
