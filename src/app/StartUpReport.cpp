#include "app/StartUpReport.h"

#include "framework/core/Game.h"
#include "framework/core/GameSound.h"
#include "framework/core/Sample.h"
#include "framework/core/SoundBank.h"
#include "framework/core/StateWriter.h"
#include "platform/DesktopWindow.h"
#include "platform/FileSystem.h"
#include "platform/MemoryUse.h"

#include <set>
#include <vector>

namespace
{
// "microseconds:drawn:presented" marks joined by "|".
std::string JoinFrameMarks(const std::vector<TFrameMark>& marks)
{
    std::string text;
    for (const TFrameMark& mark : marks)
        text += (text.empty() ? "" : "|") + std::to_string(mark.microseconds) + ":" + std::to_string(mark.drawn) +
                ":" + std::to_string(mark.presented);
    return text;
}

std::string JoinPaths(const std::vector<std::string>& paths)
{
    std::string text;
    for (const std::string& path : paths)
        text += (text.empty() ? "" : "|") + path;
    return text;
}

// Bytes of the loaded sound effects' samples, each sample counted once.
long long SoundBytes(const TGame& game)
{
    if (!game.SoundBank)
        return 0;
    std::set<const TSample*> counted;
    long long total = 0;
    for (const auto& entry : game.SoundBank->Items)
    {
        const TSample* sample = entry.second ? entry.second->sound.get() : nullptr;
        if (sample && counted.insert(sample).second)
            total += static_cast<long long>(sample->Samples().size() * sizeof(float));
    }
    return total;
}
} // namespace

TStatus WriteStartUpReport(const TGame& game, const std::vector<TFrameMark>& frameMarks, const std::string& path)
{
    using TKind = TLoadStats::TKind;
    const TLoadStats& stats = game.LoadStats;
    TStateWriter report;
    // Microseconds of the monotonic clock, which every process shares: a benchmark that notes the clock before
    // starting the game learns how long the process took to reach its first frame.
    report.Add("runStartUs", static_cast<long long>(stats.runStart));
    report.Add("firstFrameUs", static_cast<long long>(stats.firstFrame));
    for (const TLoadStats::TStage& stage : stats.Stages())
        report.Add(stage.name + "Us", static_cast<long long>(stage.microseconds));
    report.Add("imageDecodes", stats.Decodes(TKind::Image));
    report.Add("imageFiles", static_cast<int>(stats.Files(TKind::Image).size()));
    report.Add("imagesDecodedAgain", JoinPaths(stats.Repeated(TKind::Image)));
    report.Add("soundDecodes", stats.Decodes(TKind::Sound));
    report.Add("soundsDecodedAgain", JoinPaths(stats.Repeated(TKind::Sound)));
    report.Add("streamedSounds", JoinPaths(stats.Files(TKind::StreamedSound)));
    // Music must never be decoded whole: any file of the music folder among the whole decodes is named here.
    std::vector<std::string> musicDecodedWhole;
    for (const std::string& file : stats.Files(TKind::Sound))
        if (file.rfind(FileSystem::ResolveNoCase(game.MusicPath), 0) == 0)
            musicDecodedWhole.push_back(file);
    report.Add("musicDecodedWhole", JoinPaths(musicDecodedWhole));
    // What the run drew and showed, and the memory the game itself holds at the end.
    auto* window = dynamic_cast<TDesktopWindow*>(game.Display);
    report.Add("framesDrawn", window ? window->FramesDrawn() : 0LL);
    report.Add("framesPresented", window ? window->FramesPresented() : 0LL);
    report.Add("frameMarks", JoinFrameMarks(frameMarks));
    report.Add("heapBytes", static_cast<long long>(HeapBytesInUse()));
    report.Add("textureBytes", static_cast<long long>(window ? window->TextureBytes() : 0));
    report.Add("soundBytes", SoundBytes(game));
    std::string error;
    if (!FileSystem::WriteTextFileAtomic(path, report.Json(), error))
        return TStatus::Failure("cannot write the start-up report " + path + ": " + error);
    return {};
}
