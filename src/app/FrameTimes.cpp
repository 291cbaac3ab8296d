/*
 * Records the processor time of logic and drawing for each frame and writes it as text. Each frame
 * calls BeginFrame, LogicDone and DrawDone in that order, as each figure is the difference between
 * neighbouring readings.
 */
#include "app/FrameTimes.h"

#include "platform/FileSystem.h"

namespace
{
TCpuReading Between(const TCpuReading& from, const TCpuReading& to)
{
    return {to.process - from.process, to.thread - from.thread};
}
} // namespace

void TFrameTimes::BeginFrame(const TCpuReading& cpu)
{
    frameStart = cpu;
    // Gives zero logic time if LogicDone is not called.
    logicEnd = cpu;
}

void TFrameTimes::LogicDone(const TCpuReading& cpu) { logicEnd = cpu; }

void TFrameTimes::DrawDone(const TCpuReading& cpu, bool shown)
{
    frames.push_back({Between(frameStart, logicEnd), Between(logicEnd, cpu), shown});
}

std::string TFrameTimes::Text() const
{
    std::string text;
    // An estimate of the line length to save reallocations; longer lines still fit.
    text.reserve(frames.size() * 28);
    for (const TFrame& frame : frames)
        text += std::to_string(frame.logic.process) + " " + std::to_string(frame.draw.process) + " " +
                (frame.shown ? "1" : "0") + " " + std::to_string(frame.logic.thread) + " " +
                std::to_string(frame.draw.thread) + "\n";
    return text;
}

TStatus TFrameTimes::Write(const std::string& path) const
{
    std::string error;
    if (!FileSystem::WriteTextFileAtomic(path, Text(), error))
        return TStatus::Failure("cannot write the frame times " + path + ": " + error);
    return {};
}
