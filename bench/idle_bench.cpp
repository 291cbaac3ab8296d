// idle_bench: starts the real game in a window, lets it reach a still screen, and measures that still screen over
// a stretch of time: the share of one processor core the game used, the frames it drew and showed, its peak and
// current memory, the share of that memory the graphics driver's libraries hold, and the game's own share (heap,
// texture pixels, sounds), which the game reports at its end.
//
// Usage: idle_bench [--seconds N] [--settle N] [--game PATH] [-- game options...]
//   Needs a display: run it as  xvfb-run -s "-screen 0 1920x1080x24" build/idle_bench
//   Game options pick the still screen, e.g. -- --level texas-6 (the first screen otherwise).
#include "GameProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

long long MonotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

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
    const size_t end = json.find_first_of(",}\n", start);
    return json.substr(start, end - start);
}

// Processor time of the process so far, in seconds (user and system).
double CpuSeconds(pid_t pid)
{
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long user = 0;
    long long system = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            user = std::atoll(field.c_str());
        if (index == 15)
            system = std::atoll(field.c_str());
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long StatusKb(pid_t pid, const std::string& key)
{
    std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

bool IsDriverMapping(const std::string& path)
{
    for (const char* part : {"libLLVM", "/dri/", "libGL", "libEGL", "libgallium", "libglapi", "swrast", "libvulkan",
                             "libdrm", "libgbm", "libxcb-glx", "libX11", "libxshmfence", "libsensors", "libelf"})
        if (path.find(part) != std::string::npos)
            return true;
    return false;
}

// Resident kilobytes of the graphics stack's libraries (code and data), read from the memory map.
long DriverResidentKb(pid_t pid)
{
    std::istringstream smaps(ReadFile("/proc/" + std::to_string(pid) + "/smaps"));
    std::string line;
    bool driver = false;
    long total = 0;
    while (std::getline(smaps, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
            const size_t slash = line.find('/');
            driver = slash != std::string::npos && IsDriverMapping(line.substr(slash));
        } else if (driver && line.rfind("Rss:", 0) == 0) {
            total += std::atol(line.c_str() + 4);
        }
    }
    return total;
}

// Frames drawn and shown between two moments, from the marks the game noted about once a second.
void FramesBetween(const std::string& marks, long long from, long long to, long long& drawn, long long& presented,
                   double& seconds)
{
    struct TMark {
        long long us, drawn, presented;
    };
    std::vector<TMark> list;
    std::istringstream text(marks);
    std::string item;
    while (std::getline(text, item, '|')) {
        TMark mark{};
        if (std::sscanf(item.c_str(), "%lld:%lld:%lld", &mark.us, &mark.drawn, &mark.presented) == 3)
            list.push_back(mark);
    }
    const TMark* first = nullptr;
    const TMark* last = nullptr;
    for (const TMark& mark : list) {
        if (!first && mark.us >= from)
            first = &mark;
        if (mark.us <= to)
            last = &mark;
    }
    drawn = presented = 0;
    seconds = 0;
    if (first && last && last->us > first->us) {
        drawn = last->drawn - first->drawn;
        presented = last->presented - first->presented;
        seconds = (last->us - first->us) / 1e6;
    }
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 10;
    double settle = 8;
    std::string executable = SAUCELARK_EXE;
    std::vector<std::string> gameOptions;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--seconds" && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (argument == "--settle" && i + 1 < argc)
            settle = std::atof(argv[++i]);
        else if (argument == "--game" && i + 1 < argc)
            executable = argv[++i];
        else if (argument == "--") {
            for (++i; i < argc; ++i)
                gameOptions.push_back(argv[i]);
        } else {
            std::fprintf(stderr, "usage: idle_bench [--seconds N] [--settle N] [--game PATH] [-- game options]\n");
            return 2;
        }
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "idle_bench needs a display: xvfb-run -s \"-screen 0 1920x1080x24\" %s\n", argv[0]);
        return 2;
    }

    char folderTemplate[] = "/tmp/saucelark-idle-XXXXXX";
    const char* made = mkdtemp(folderTemplate);
    if (!made)
        return 1;
    const std::string folder = made;
    const std::string report = folder + "/report.json";
    std::vector<std::string> arguments = {executable, "--windowed", "--home", folder + "/home", "--startup-report",
                                          report};
    arguments.insert(arguments.end(), gameOptions.begin(), gameOptions.end());
    std::printf("idle_bench: %s, %.0f s to settle, then %.0f s measured\n", executable.c_str(), settle, seconds);
    const pid_t child = StartGame(arguments, folder + "/output.txt");
    usleep(static_cast<useconds_t>(settle * 1e6));
    const long long from = MonotonicMicroseconds();
    const double cpuFrom = CpuSeconds(child);
    usleep(static_cast<useconds_t>(seconds * 1e6));
    const long long to = MonotonicMicroseconds();
    const double cpuTo = CpuSeconds(child);
    const long rssKb = StatusKb(child, "VmRSS");
    const long peakKb = StatusKb(child, "VmHWM");
    const long driverKb = DriverResidentKb(child);

    // Ask it to close, as the desktop would; it writes its report on the way out.
    kill(child, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int wait = 0; wait < 50 && !ended; ++wait) {
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended)
            usleep(100000);
    }
    if (!ended) {
        std::fprintf(stderr, "the game did not end within 5 s of SIGTERM; killed\n");
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    const std::string json = ReadFile(report);

    const double wall = (to - from) / 1e6;
    std::printf("\nStill screen over %.1f s:\n", wall);
    std::printf("  CPU share of one core      %6.1f %%\n", cpuFrom < 0 ? -1.0 : 100.0 * (cpuTo - cpuFrom) / wall);
    if (!json.empty()) {
        long long drawn = 0;
        long long presented = 0;
        double span = 0;
        FramesBetween(Field(json, "frameMarks"), from, to, drawn, presented, span);
        std::printf("  frames drawn               %6lld  (%.1f a second)\n", drawn, span > 0 ? drawn / span : 0.0);
        std::printf("  frames presented           %6lld  (%.1f a second)\n", presented,
                    span > 0 ? presented / span : 0.0);
    } else {
        std::printf("  frames                     (no report: the game did not end normally)\n");
    }
    std::printf("\nMemory:\n");
    std::printf("  peak resident              %6.1f MiB\n", peakKb / 1024.0);
    std::printf("  resident at the end        %6.1f MiB\n", rssKb / 1024.0);
    std::printf("  graphics driver libraries  %6.1f MiB resident\n", driverKb / 1024.0);
    if (!json.empty()) {
        const double heap = std::atoll(Field(json, "heapBytes").c_str()) / 1048576.0;
        const double textures = std::atoll(Field(json, "textureBytes").c_str()) / 1048576.0;
        const double sounds = std::atoll(Field(json, "soundBytes").c_str()) / 1048576.0;
        std::printf("  heap in use at the end     %6.1f MiB (the game's and the driver's allocations)\n", heap);
        std::printf("    of which texture pixels  %6.1f MiB\n", textures);
        std::printf("    of which sounds          %6.1f MiB\n", sounds);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
