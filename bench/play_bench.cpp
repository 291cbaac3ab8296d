// play_bench: lets the bot play rounds through the real play screen in a window with the real renderer, and prints
// the processor time each frame spent on its logic ticks and on drawing (median, 90th, 95th and 99th percentile
// and worst), at the game's 1024 x 768: of the whole process (the sound thread's mixing and music decoding count
// wherever they fall), and of the game's own thread, which ticks, draws and shows the frames.
//
// Usage: play_bench [--rounds N] [--fixed-ticks N] [--game PATH] [TABLE ...]
//   Needs a display: run it as  xvfb-run -s "-screen 0 1280x1024x24" build/play_bench
//   TABLE is a level name of data/levels (or 3peaks, 5peaks); by default a spread of early and late campaign
//   rounds and both quick-play tables. Each table is a separate run of the game with every store item owned, so
//   tools, peeks and mini-game cards all appear. The game runs in real time by default, as a player sees it;
//   --fixed-ticks N runs N logic ticks a frame without waiting (faster, the same work per frame).
#include "GameProcess.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TFrame {
    long long logic = 0; // the whole process
    long long draw = 0;
    bool shown = false;
    long long threadLogic = 0; // the game's own thread
    long long threadDraw = 0;
};

std::vector<TFrame> ReadFrames(const std::string& path)
{
    std::vector<TFrame> frames;
    std::ifstream file(path);
    TFrame frame;
    int shown = 0;
    while (file >> frame.logic >> frame.draw >> shown >> frame.threadLogic >> frame.threadDraw) {
        frame.shown = shown != 0;
        frames.push_back(frame);
    }
    return frames;
}

// Nearest-rank percentile of already sorted values.
long long Percentile(const std::vector<long long>& sorted, double share)
{
    if (sorted.empty())
        return 0;
    const size_t rank = static_cast<size_t>(share * static_cast<double>(sorted.size()) + 0.999999);
    return sorted[std::min(sorted.size(), std::max<size_t>(rank, 1)) - 1];
}

void PrintRow(const char* name, std::vector<long long> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty()) {
        std::printf("  %-26s   (no frames)\n", name);
        return;
    }
    std::printf("  %-26s %8.3f %8.3f %8.3f %8.3f %8.3f\n", name, Percentile(values, 0.5) / 1000.0,
                Percentile(values, 0.9) / 1000.0, Percentile(values, 0.95) / 1000.0, Percentile(values, 0.99) / 1000.0,
                values.back() / 1000.0);
}

// Prints median, 99th percentile and worst of logic, drawing and both, over the frames that pass the filter.
// With thread set, the game's own thread alone (without the sound thread's mixing and music decoding).
template <typename TFilter>
void PrintTable(const std::vector<TFrame>& frames, const char* title, TFilter keep, bool thread = false)
{
    std::vector<long long> logic;
    std::vector<long long> draw;
    std::vector<long long> both;
    for (const TFrame& frame : frames)
        if (keep(frame)) {
            logic.push_back(thread ? frame.threadLogic : frame.logic);
            draw.push_back(thread ? frame.threadDraw : frame.draw);
            both.push_back(logic.back() + draw.back());
        }
    std::printf("%s (%zu frames), ms of processor time:\n", title, both.size());
    std::printf("  %-26s %8s %8s %8s %8s %8s\n", "", "median", "p90", "p95", "p99", "worst");
    PrintRow("logic", logic);
    PrintRow("draw", draw);
    PrintRow("logic + draw", both);
}

// Runs the game on one table; returns its frames, or nothing when the run failed (its output is printed).
bool PlayTable(const std::string& executable, const std::string& table, int rounds, int fixedTicks,
               std::vector<TFrame>& frames)
{
    char folderTemplate[] = "/tmp/saucelark-play-XXXXXX";
    const char* made = mkdtemp(folderTemplate);
    if (!made)
        return false;
    const std::string folder = made;
    const std::string times = folder + "/frames.txt";
    std::vector<std::string> arguments = {executable, "--windowed", "--home", folder + "/home", "--seed", "1",
                                          "--play", table, "--mode", "normal", "--states", "48", "--items",
                                          "MENUBOARD,MICROWAVE,MIXER,GOGGLES,FRYPAN,SAUCEPAN,LADLE,BLENDER,EGGTIMER,"
                                          "PEPPERGRINDER,CLEAVER,WOODENSPOON",
                                          "--bot", std::to_string(rounds), "--frame-times", times};
    if (fixedTicks > 0) {
        arguments.push_back("--fixed-ticks");
        arguments.push_back(std::to_string(fixedTicks));
    }
    const pid_t child = StartGame(arguments, folder + "/output.txt");
    int status = 0;
    waitpid(child, &status, 0);
    const std::string output = ReadFile(folder + "/output.txt");
    const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended) {
        frames = ReadFrames(times);
        std::istringstream lines(output);
        std::string line;
        while (std::getline(lines, line))
            if (line.rfind("round=", 0) == 0)
                std::printf("  %s\n", line.c_str());
    } else {
        std::printf("  the game did not end normally (status %d):\n%s\n", status, output.c_str());
    }
    std::filesystem::remove_all(folder);
    return ended && !frames.empty();
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 1;
    int fixedTicks = 0;
    std::string executable = SAUCELARK_EXE;
    std::vector<std::string> tables;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--fixed-ticks" && i + 1 < argc)
            fixedTicks = std::max(0, std::atoi(argv[++i]));
        else if (argument == "--game" && i + 1 < argc)
            executable = argv[++i];
        else if (!argument.empty() && argument[0] != '-')
            tables.push_back(argument);
        else {
            std::fprintf(stderr, "usage: play_bench [--rounds N] [--fixed-ticks N] [--game PATH] [TABLE ...]\n");
            return 2;
        }
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "play_bench needs a display: xvfb-run -s \"-screen 0 1280x1024x24\" %s\n", argv[0]);
        return 2;
    }
    if (tables.empty())
        tables = {"alabama-1", "texas-6", "northcarolina-9", "wyoming-10", "3peaks", "5peaks"};

    std::printf("play_bench: %s, %d bot round(s) a table, %s\n", executable.c_str(), rounds,
                fixedTicks > 0 ? "fixed ticks, no waiting" : "real time");
    std::vector<TFrame> all;
    int failed = 0;
    for (const std::string& table : tables) {
        std::printf("\n%s\n", table.c_str());
        std::vector<TFrame> frames;
        if (!PlayTable(executable, table, rounds, fixedTicks, frames)) {
            ++failed;
            continue;
        }
        PrintTable(frames, "  every frame", [](const TFrame&) { return true; });
        PrintTable(frames, "  every frame, the game's thread alone", [](const TFrame&) { return true; }, true);
        all.insert(all.end(), frames.begin(), frames.end());
    }
    std::printf("\nAll tables\n");
    PrintTable(all, "every frame", [](const TFrame&) { return true; });
    PrintTable(all, "every frame, the game's thread alone (no sound mixing or music decoding)",
               [](const TFrame&) { return true; }, true);
    PrintTable(all, "frames shown on screen", [](const TFrame& frame) { return frame.shown; });
    PrintTable(all, "frames that matched the last one (not shown again)", [](const TFrame& frame) { return !frame.shown; });
    return failed == 0 ? 0 : 1;
}
