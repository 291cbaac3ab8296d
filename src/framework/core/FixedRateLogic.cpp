/*
 * Calc takes the time since the last call, caps it, smooths it over recent frames and divides it
 * by the length of a tick. NumTicks keeps the fraction, while Current holds the whole part. Init
 * must run before the first Calc, since it sets the starting time.
 */
#include "framework/core/FixedRateLogic.h"

#include "framework/core/Maths.h"

TFixedRateLogic::TFixedRateLogic()
{
    Label = "Ticks   ";
    CalcMS();
}

void TFixedRateLogic::Create()
{
    History.assign(static_cast<size_t>(HistorySizeMax), 0);
}

// A rate of 200 gives 5 ms per tick. Rates below 1 fall back to 1000 ms, which avoids dividing by
// zero. SetDefaultFramerate does not call this, so MS keeps its old value until CalcMS or Init
// runs.
void TFixedRateLogic::CalcMS()
{
    const int rate = TruncToInt(Framerate);
    MS = rate > 0 ? 1000.0f / static_cast<float>(rate) : 1000.0f;
}

void TFixedRateLogic::Init(std::int64_t now)
{
    CalcMS();
    LastTime = static_cast<double>(now);
    NumTicks = 0;
    LastNumTicks = 1.0;
    SetDelta(1.0f);
    TTrackingVar::Init();
    First = FirstMax;
}

void TFixedRateLogic::SetDelta(float delta)
{
    Delta = delta * DeltaMultiplier;
    FullDelta = delta;
}

void TFixedRateLogic::SetDefaultFramerate(int rate)
{
    FramerateDefault = rate;
    Framerate = static_cast<float>(rate);
}

void TFixedRateLogic::HistoryClear()
{
    if (History.empty())
        Create();
    for (int i = 0; i < HistorySize; ++i)
        History[static_cast<size_t>(i)] = 0;
    HistorySize = 1;
    HistoryCounter = 0;
}

// The first frames after Init skip the history. After that HistorySize includes the slot about to
// be written: samples of 10 and 20 answer 10, then 15. Once HistorySizeMax is reached, the oldest
// sample is overwritten.
double TFixedRateLogic::AverageFrameTime(double frameMs)
{
    if (First > 0)
    {
        --First;
        return frameMs;
    }
    if (History.empty())
        Create();
    History[static_cast<size_t>(HistoryCounter)] = TruncToInt(frameMs);
    double sum = 0;
    for (int i = 0; i < HistorySize; ++i)
        sum += History[static_cast<size_t>(i)];
    const double average = sum / HistorySize;
    ++HistoryCounter;
    if (HistorySize < HistorySizeMax)
        ++HistorySize;
    if (HistoryCounter >= HistorySize)
        HistoryCounter = 0;
    return average;
}

void TFixedRateLogic::Calc(std::int64_t now, bool fast, bool vsync)
{
    if (fast)
    {
        NumTicks = 1.0;
        Current = TruncToInt(NumTicks);
        return;
    }
    const double nowMs = static_cast<double>(now);
    if (nowMs < LastTime)
    {
        // The clock went backwards: repeat the previous frame rather than jump.
        NumTicks = LastNumTicks;
    }
    else
    {
        TmpMS = nowMs - LastTime;
        // At the default 50 ms and 5 ms ticks, a long stall yields at most 10 ticks.
        if (TmpMS > Threshold)
            TmpMS = Threshold;
        double average = AverageFrameTime(TmpMS);
        if (JitterCorrection == 0)
            NumTicks = TmpMS / MS;
        else
        {
            // With vsync, a frame more than 1 ms off the average counts by its own time: 33 ms
            // against an average of 16 gives 6.6 ticks, not 3.2.
            if (IgnoreHistoryOnSpeedChange != 0 && vsync && (TmpMS < average - 1 || TmpMS > average + 1))
                average = TmpMS;
            NumTicks = average / MS;
        }
    }
    // This is updated even after a backwards jump, so the next frame is measured on the new clock.
    LastTime = nowMs;
    LastNumTicks = NumTicks;
    if (TruncToInt(NumTicks) > maximum)
        maximum = TruncToInt(NumTicks);
    Current = TruncToInt(NumTicks);
}
