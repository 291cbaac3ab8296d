#include "platform/Clock.h"

#include <cerrno>
#include <time.h>

std::int64_t TSystemClock::Millisecs()
{
    // Monotonic, so a change of the wall clock never makes the game jump or stall.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

namespace
{
std::int64_t Microseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}
} // namespace

std::int64_t MonotonicMicroseconds() { return Microseconds(CLOCK_MONOTONIC); }

std::int64_t ProcessCpuMicroseconds() { return Microseconds(CLOCK_PROCESS_CPUTIME_ID); }

std::int64_t ThreadCpuMicroseconds() { return Microseconds(CLOCK_THREAD_CPUTIME_ID); }

void TSystemClock::Sleep(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    // A signal cuts nanosleep short; sleep on for what is left.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR)
    {
    }
}
