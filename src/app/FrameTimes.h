#pragma once

#include "framework/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

// The processor time each frame of the main loop spent on its logic ticks and on drawing (building the frame and
// showing it), for the play benchmark. Written as one line a frame: "logicUs drawUs shown", where shown is 1 when
// the frame reached the screen and 0 when it matched the last one and was not presented again.
class TFrameTimes
{
public:
    void BeginFrame(std::int64_t cpuMicroseconds);
    void LogicDone(std::int64_t cpuMicroseconds);
    void DrawDone(std::int64_t cpuMicroseconds, bool shown);

    size_t Count() const { return frames.size(); }
    std::string Text() const;
    TStatus Write(const std::string& path) const;

private:
    struct TFrame
    {
        std::int64_t logic = 0;
        std::int64_t draw = 0;
        bool shown = false;
    };
    std::vector<TFrame> frames;
    std::int64_t frameStart = 0;
    std::int64_t logicEnd = 0;
};
