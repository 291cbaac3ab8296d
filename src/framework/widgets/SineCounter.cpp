/*
 * Steps an angle in degrees between two limits and stores its sine in ratio for the caller to
 * read. Manage advances the angle, wraps or stops it at the limits and then refreshes ratio, while
 * SetCounter jumps to an angle and refreshes it at once. After Init ratio is 0 whatever the start
 * angle, until one of these runs.
 */
#include "framework/widgets/SineCounter.h"

#include "framework/core/Game.h"

#include <cmath>
#include <numbers>

namespace
{
float SineOfDegrees(float degrees)
{
    return static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0));
}
} // namespace

std::shared_ptr<TSineCounter> TSineCounter::Create(float start, float end, float speed, int runOnce)
{
    auto counter = std::make_shared<TSineCounter>();
    counter->Init(start, end, speed, runOnce);
    return counter;
}

void TSineCounter::Init(float start, float end, float speed, int runOnce)
{
    StartPoint = start;
    EndPoint = end;
    Speed = speed;
    RunOnce = runOnce;
    Counter = StartPoint;
    ratio = 0;
}

int TSineCounter::Manage()
{
    if (!Active)
        return 0;
    Counter += Speed * Delta();
    const float range = EndPoint - StartPoint;
    const bool above = Counter >= EndPoint;
    const bool below = Counter < StartPoint;
    if ((above || below) && RunOnce)
    {
        Counter = above ? EndPoint : StartPoint;
        Active = 0;
    }
    else if ((above || below) && range > 0)
    {
        // One range back (or on) for a normal step; a huge step still lands inside instead of drifting away.
        Counter = StartPoint + std::fmod(Counter - StartPoint, range);
        // fmod keeps the sign of its first argument: between 0 and 360 a Counter of -10 stays -10,
        // and adding the range makes it 350.
        if (Counter < StartPoint)
            Counter += range;
        // Adding the range to a tiny negative remainder can round up to EndPoint itself, which
        // counts as outside.
        if (Counter >= EndPoint)
            Counter = StartPoint;
    }
    ratio = SineOfDegrees(Counter);
    return 1;
}

void TSineCounter::SetCounter(float value)
{
    Counter = value;
    ratio = SineOfDegrees(value);
}
