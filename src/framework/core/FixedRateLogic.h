#pragma once

#include "framework/core/TrackingVar.h"

#include <cstdint>
#include <vector>

// The tick timer: turns each frame's measured time into a real number of 5 ms logic ticks, smoothed over recent
// frames and capped, and holds the step factor of the running tick. The main loop owns one.
class TFixedRateLogic : public TTrackingVar
{
public:
    TFixedRateLogic();

    // Restarts timing without a jump; now is the millisecond clock.
    void Init(std::int64_t now);
    void Create();
    void CalcMS();
    void SetThreshold(int ms) { Threshold = ms; }
    // Measures the frame that ends at now. fast: one tick per frame; vsync: the display waits for the blank.
    void Calc(std::int64_t now, bool fast, bool vsync);
    void SetDelta(float delta);
    void SetDefaultFramerate(int rate);
    void HistoryClear();

    int FramerateDefault = 200;
    float Framerate = 200.0f;
    double LastTime = 0;
    double TmpMS = 0;
    double NumTicks = 0;
    double LastNumTicks = 0;
    float MS = 0;
    float DeltaMultiplier = 1.0f;
    float FullDelta = 0;
    int Threshold = 50;
    int JitterCorrection = 1;
    int HistorySize = 1;
    int HistorySizeMax = 50;
    std::vector<int> History;
    int HistoryCounter = 0;
    int First = 0;
    int FirstMax = 5;
    int IgnoreHistoryOnSpeedChange = 1;

    // Step factor of the running tick: FullDelta x DeltaMultiplier. Every per-tick rate is multiplied by it.
    float Delta = 0;

private:
    double AverageFrameTime(double frameMs);
};
