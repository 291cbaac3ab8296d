#pragma once

#include "framework/core/Result.h"

#include <string>

class TGame;

// The start-up report of benchmark runs (--startup-report): a flat JSON object with the run's start and first
// frame on the system's monotonic clock, each start-up stage's time, and how many pictures and sounds were decoded
// (repeats named), so the start-up benchmark can print them.
TStatus WriteStartUpReport(const TGame& game, const std::string& path);
