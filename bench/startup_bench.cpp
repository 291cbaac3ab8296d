// startup_bench: starts the real game headless several times, each in a fresh per-user folder, and prints how long
// the process takes to reach its first frame after loading, its peak resident memory, the time of each start-up
// stage (fonts, text table, sound list, image list...), and whether any picture was decoded twice or any music
// decoded whole. Each run ends once the first screen has faded in and its music started, so the memory figure
// includes them.
//
// Usage: startup_bench [runs] [game executable]
#include "GameProcess.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The stages the game times, in start-up order, as the report names them.
const char* const Stages[] = {"fonts", "display", "splashes", "text", "sounds", "images", "loading"};

long long MonotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The raw value text of "key": value in the flat JSON object the game writes.
std::string Field(const std::string& json, const std::string& key)
{
    const std::string marker = "\"" + key + "\": ";
    const size_t at = json.find(marker);
    if (at == std::string::npos)
        return {};
    size_t start = at + marker.size();
    if (json[start] == '"') {
        const size_t end = json.find('"', start + 1);
        return json.substr(start + 1, end - start - 1);
    }
    size_t end = json.find_first_of(",}\n", start);
    return json.substr(start, end - start);
}

long long Number(const std::string& json, const std::string& key)
{
    return std::atoll(Field(json, key).c_str());
}

struct TRun {
    bool ok = false;
    std::string failure;
    double firstFrameMs = 0;   // from just before the process was started
    double mainToFrameMs = 0;  // from the game's own entry
    double wholeRunMs = 0;     // start to exit
    long peakKb = 0;
    std::map<std::string, double> stageMs;
    std::string report;
};

TRun RunOnce(const std::string& executable)
{
    TRun run;
    char folderTemplate[] = "/tmp/saucelark-bench-XXXXXX";
    const char* made = mkdtemp(folderTemplate);
    if (!made) {
        run.failure = "cannot make a temporary folder";
        return run;
    }
    const std::string folder = made;
    const std::string script = folder + "/script.txt";
    const std::string report = folder + "/report.json";
    // The loading screen fades out and the first screen fades in well before tick 200.
    std::ofstream(script) << "at 200\nquit\n";
    const std::string home = folder + "/home";
    const std::string output = folder + "/output.txt";
    std::vector<std::string> arguments = {executable,  "--headless", "--fixed-ticks", "20",     "--home",
                                          home,        "--script",   script,          "--max-ticks", "20000",
                                          "--startup-report", report};
    const long long start = MonotonicMicroseconds();
    const pid_t child = StartGame(arguments, output);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        run.failure = "cannot start " + executable;
        std::filesystem::remove_all(folder);
        return run;
    }
    const long long end = MonotonicMicroseconds();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.failure = "the game ended with " +
                      (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                         : "signal " + std::to_string(WTERMSIG(status))) +
                      ": " + ReadFile(output);
        std::filesystem::remove_all(folder);
        return run;
    }
    run.report = ReadFile(report);
    std::filesystem::remove_all(folder);
    if (Number(run.report, "firstFrameUs") <= 0) {
        run.failure = "the game wrote no start-up report";
        return run;
    }
    run.ok = true;
    run.firstFrameMs = (Number(run.report, "firstFrameUs") - start) / 1000.0;
    run.mainToFrameMs = (Number(run.report, "firstFrameUs") - Number(run.report, "runStartUs")) / 1000.0;
    run.wholeRunMs = (end - start) / 1000.0;
    run.peakKb = usage.ru_maxrss; // kilobytes on Linux
    for (const char* stage : Stages)
        run.stageMs[stage] = Number(run.report, std::string(stage) + "Us") / 1000.0;
    return run;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintFigure(const char* what, const std::vector<double>& values, const char* unit)
{
    std::printf("  %-34s median %9.1f %s   min %9.1f   max %9.1f\n", what, Median(values), unit,
                *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
}

std::string OrNone(const std::string& text)
{
    return text.empty() ? "none" : text;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string executable = argc > 2 ? argv[2] : SAUCELARK_EXE;
    std::printf("startup_bench: %d headless runs of %s\n", runs, executable.c_str());

    std::vector<TRun> done;
    for (int i = 0; i < runs; ++i) {
        TRun run = RunOnce(executable);
        if (!run.ok) {
            std::fprintf(stderr, "run %d failed: %s\n", i + 1, run.failure.c_str());
            return 1;
        }
        std::printf("  run %d: first frame %.1f ms, peak %ld KB, fonts %.1f ms, sounds %.1f ms, images %.1f ms\n",
                    i + 1, run.firstFrameMs, run.peakKb, run.stageMs["fonts"], run.stageMs["sounds"],
                    run.stageMs["images"]);
        done.push_back(std::move(run));
    }

    auto column = [&](auto pick) {
        std::vector<double> values;
        for (const TRun& run : done)
            values.push_back(pick(run));
        return values;
    };
    std::printf("\nFigures over %d runs:\n", runs);
    PrintFigure("process start to first frame", column([](const TRun& r) { return r.firstFrameMs; }), "ms");
    PrintFigure("  of which from the game's entry", column([](const TRun& r) { return r.mainToFrameMs; }), "ms");
    PrintFigure("whole run (to tick 200 and exit)", column([](const TRun& r) { return r.wholeRunMs; }), "ms");
    PrintFigure("peak resident memory", column([](const TRun& r) { return r.peakKb / 1024.0; }), "MB");
    for (const char* stage : Stages) {
        const std::string label = std::string("stage ") + stage;
        PrintFigure(label.c_str(), column([&](const TRun& r) { return r.stageMs.at(stage); }), "ms");
    }

    const std::string& report = done.front().report;
    std::printf("\nDecoding (first run):\n");
    std::printf("  pictures decoded      %lld decodes of %lld files; decoded more than once: %s\n",
                Number(report, "imageDecodes"), Number(report, "imageFiles"),
                OrNone(Field(report, "imagesDecodedAgain")).c_str());
    std::printf("  sounds decoded whole  %lld; decoded more than once: %s\n", Number(report, "soundDecodes"),
                OrNone(Field(report, "soundsDecodedAgain")).c_str());
    // A headless run has no sound device, so it plays no music: nothing is streamed then, and nothing may be
    // decoded whole either.
    std::printf("  streamed (music)      %s\n", OrNone(Field(report, "streamedSounds")).c_str());
    std::printf("  music decoded whole   %s\n", OrNone(Field(report, "musicDecodedWhole")).c_str());
    const bool clean = Field(report, "imagesDecodedAgain").empty() && Field(report, "musicDecodedWhole").empty();
    std::printf("  verdict               %s\n",
                clean ? "every picture decoded once, no music decoded whole" : "LOADING DECODES MORE THAN NEEDED");
    return clean ? 0 : 1;
}
