/*
 * Tracks a changing number with its extremes and formats them in padded columns. A TFPSCounter
 * counts its Calc calls and needs Init first for its starting time.
 */
#include "framework/core/TrackingVar.h"

#include <algorithm>

void TTrackingVar::Init()
{
    Current = 0;
    maximum = 0;
    displayLimit = 999;
    displayLimitChars = static_cast<int>(std::to_string(displayLimit).size());
}

std::string TTrackingVar::Pad(int value, int width)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

std::string TTrackingVar::GetDisplay() const
{
    return Label + Pad(Current, displayLimitChars) + "/" + Pad(maximum, displayLimitChars);
}

void TDebugVar::Calc(std::int64_t now)
{
    // Current holds the start time on entry and the elapsed time on return: 500 with now at 516
    // leaves 16. The caller must store a new start before the next call.
    Current = static_cast<int>(now - Current);
    maximum = std::min(std::max(maximum, Current), displayLimit);
}

void TFPSCounter::Init(std::int64_t now)
{
    TTrackingVar::Init();
    counter = 0;
    framerate = 0;
    time = now;
    minimum = 999;
}

void TFPSCounter::Calc(std::int64_t now)
{
    ++counter;
    // Until the interval has passed, Current keeps the last full count.
    if (now - time <= 1001)
        return;
    framerate = counter;
    counter = 0;
    time = now;
    maximum = std::max(maximum, framerate);
    minimum = std::min(minimum, framerate);
    Current = framerate;
}

std::string TFPSCounter::GetDisplay() const
{
    return Label + Pad(Current, displayLimitChars) + "/" + Pad(minimum, displayLimitChars);
}
