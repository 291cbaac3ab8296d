#pragma once

#include <cstdint>

// Spaces frames at the display's refresh interval, so the main loop sleeps between frames even where the flip does
// not wait for the vertical blank (or no frame was shown at all). The SDL display device owns one.
class TFramePacer
{
public:
    void SetRate(int framesPerSecond);
    // Called at the end of each frame with the millisecond clock: how long to sleep before the next frame starts.
    // A loop that fell more than a frame behind starts a new schedule rather than hurrying to catch up.
    int SleepAfterFrame(std::int64_t now);
    // Forgets the schedule (after a pause of the loop, a change of rate).
    void Restart() { started = false; }

private:
    double interval = 1000.0 / 60.0;
    double due = 0;
    bool started = false;
};
