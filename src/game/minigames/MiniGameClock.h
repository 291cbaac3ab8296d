#pragma once

// The count-down (or count-up) clock of a mini-game as plain values: which second it shows, when the warning is
// due and which tick sound each new second plays. The time is given in milliseconds by the caller; the clock
// never reads it. The overlay draws the face and the hand from it.

// The sound a new second plays.
enum class TClockSound
{
    None,  // no new second this call
    Tick,  // "tick"
    Alarm, // "timelowtick"
};

struct TClockTick
{
    TClockSound sound = TClockSound::None;
    float pitch = 1.0f;
};

class TMiniGameClock
{
public:
    static constexpr int CountDown = -1;
    static constexpr int CountUp = 1;
    // Every mini-game counts down to 0 and warns in its last 10 seconds.
    static constexpr int MiniGameWarnTime = 10;

    TMiniGameClock() = default;
    // The first second elapses 1000 ms after nowMs.
    TMiniGameClock(int seconds, int motion, int maxtime, int warnTime, int nowMs);
    // A mini-game's clock: from seconds down to 0 with the 10-second warning.
    static TMiniGameClock CreateMiniGameClock(int seconds, int nowMs);

    // Restarts from 0 with the next second 1000 ms after nowMs.
    void Init(int nowMs);
    // Counts one second when nowMs has reached the next second's time, and says which tick it plays. A late call
    // counts one second only: the clock follows real seconds, not how often it is asked.
    TClockTick Manage(int nowMs);

    int Seconds() const { return seconds; }
    int Maxtime() const { return maxtime; }
    int Motion() const { return motion; }
    // The hand's angle in degrees.
    int Deg() const { return deg; }
    // The last seconds before the end, when the hand flashes.
    int WarningDue() const;
    // The end value is reached (or passed).
    int Reached() const;

private:
    TClockSound SoundFor(int value) const;
    float PitchFor(int value) const;

    int time = 0; // millisecond at which the next second elapses
    int seconds = 0;
    int maxtime = 30;
    int deg = 0;
    int motion = 0;
    int warnTime = 0;
};

// Seconds on a mini-game's clock at the start: its base time, plus the egg timer's amount when it is owned.
int MiniGameStartSeconds(int baseSeconds, int eggTimerOwned, int eggTimerAmount);
