#pragma once

#include <cstdint>

// The millisecond clock and sleep. The system one is used by the game; tests use a hand-driven one.
class TClock
{
public:
    virtual ~TClock() = default;
    virtual std::int64_t Millisecs() = 0;
    virtual void Sleep(int milliseconds) = 0;
};

class TSystemClock : public TClock
{
public:
    std::int64_t Millisecs() override;
    void Sleep(int milliseconds) override;
};

// Microseconds of the system's monotonic clock, one clock for every process on the machine: for measuring how
// long work takes (start-up stages, benchmarks), never for game time.
std::int64_t MonotonicMicroseconds();

// Processor time of the whole process so far (every thread, user and system), in microseconds: for measuring the
// work a frame costs, whatever threads the graphics driver rasterizes on.
std::int64_t ProcessCpuMicroseconds();
// Processor time used by the calling thread alone.
std::int64_t ThreadCpuMicroseconds();

// A clock that only moves when told to; Sleep advances it.
class TManualClock : public TClock
{
public:
    std::int64_t Millisecs() override { return now; }
    void Sleep(int milliseconds) override { now += milliseconds; }
    void Set(std::int64_t milliseconds) { now = milliseconds; }
    void Advance(std::int64_t milliseconds) { now += milliseconds; }

private:
    std::int64_t now = 0;
};
