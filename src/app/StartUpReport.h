#pragma once

#include "framework/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

class TGame;

// The start-up report of benchmark runs (--startup-report): a flat JSON object with the run's start and first
// frame on the system's monotonic clock, each start-up stage's time, and how many pictures and sounds were decoded
// (repeats named), so the start-up benchmark can print them.
// With them, the frames drawn and shown (noted about once a second) and the memory the game holds at its end.

// Frames drawn and shown so far at a moment of the run, in microseconds of the monotonic clock.
struct TFrameMark
{
    std::int64_t microseconds = 0;
    long long drawn = 0;
    long long presented = 0;
};

TStatus WriteStartUpReport(const TGame& game, const std::vector<TFrameMark>& frameMarks, const std::string& path);
