#include "app/FrameTimes.h"

#include "platform/FileSystem.h"

void TFrameTimes::BeginFrame(std::int64_t cpuMicroseconds)
{
    frameStart = cpuMicroseconds;
    logicEnd = cpuMicroseconds;
}

void TFrameTimes::LogicDone(std::int64_t cpuMicroseconds)
{
    logicEnd = cpuMicroseconds;
}

void TFrameTimes::DrawDone(std::int64_t cpuMicroseconds, bool shown)
{
    frames.push_back({logicEnd - frameStart, cpuMicroseconds - logicEnd, shown});
}

std::string TFrameTimes::Text() const
{
    std::string text;
    text.reserve(frames.size() * 16);
    for (const TFrame& frame : frames)
        text += std::to_string(frame.logic) + " " + std::to_string(frame.draw) + " " + (frame.shown ? "1" : "0") +
                "\n";
    return text;
}

TStatus TFrameTimes::Write(const std::string& path) const
{
    std::string error;
    if (!FileSystem::WriteTextFileAtomic(path, Text(), error))
        return TStatus::Failure("cannot write the frame times " + path + ": " + error);
    return {};
}
