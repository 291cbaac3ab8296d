#pragma once

#include "framework/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

// Processor time so far, of the whole process and of the game's own thread.
struct TCpuReading
{
    std::int64_t process = 0;
    std::int64_t thread = 0;
};

// The processor time each frame of the main loop spent on its logic ticks and on drawing (building the frame and
// showing it), for the play benchmark. Written as one line a frame: "logicUs drawUs shown threadLogicUs
// threadDrawUs": the whole process's time (the sound thread's mixing and music decoding included), whether the
// frame reached the screen (1) or matched the last one and was not presented again (0), and the game thread's time.
class TFrameTimes
{
public:
    void BeginFrame(const TCpuReading& cpu);
    void LogicDone(const TCpuReading& cpu);
    void DrawDone(const TCpuReading& cpu, bool shown);

    size_t Count() const { return frames.size(); }
    std::string Text() const;
    TStatus Write(const std::string& path) const;

private:
    struct TFrame
    {
        TCpuReading logic;
        TCpuReading draw;
        bool shown = false;
    };
    std::vector<TFrame> frames;
    TCpuReading frameStart;
    TCpuReading logicEnd;
};
