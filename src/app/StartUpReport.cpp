#include "app/StartUpReport.h"

#include "framework/core/Game.h"
#include "framework/core/StateWriter.h"
#include "platform/FileSystem.h"

#include <vector>

namespace
{
std::string JoinPaths(const std::vector<std::string>& paths)
{
    std::string text;
    for (const std::string& path : paths)
        text += (text.empty() ? "" : "|") + path;
    return text;
}
} // namespace

TStatus WriteStartUpReport(const TGame& game, const std::string& path)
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
    std::string error;
    if (!FileSystem::WriteTextFileAtomic(path, report.Json(), error))
        return TStatus::Failure("cannot write the start-up report " + path + ": " + error);
    return {};
}
