#pragma once

#include "support/TempFolder.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

// What a headless run of the real game printed and how it ended.
struct TPlayRun
{
    int exitCode = -1;
    std::string output; // standard output
    std::string errors;
};

// The real game, headless, with the given options; standard input from a file when one is given.
inline TPlayRun RunGame(const TTempFolder& folder, const std::string& options, const std::string& input = "")
{
    std::string command = std::string("'") + SAUCELARK_EXE + "' --headless --fixed-ticks 20 --home '" + folder.Root() +
                          "home' --max-ticks 400000 " + options;
    if (!input.empty())
        command += " < '" + folder.Write("input.txt", input) + "'";
    command += " > '" + folder.Root() + "stdout.txt' 2> '" + folder.Root() + "stderr.txt'";
    TPlayRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = TTempFolder::Read(folder.Root() + "stdout.txt");
    run.errors = TTempFolder::Read(folder.Root() + "stderr.txt");
    return run;
}

// The real game in a window on a virtual display (xvfb-run, which the set-up installs), drawn by the raster into
// the window's memory as on a machine without a graphics card, with no sound device. Not run (exit code -1, the
// reason in errors) when xvfb-run is missing.
inline TPlayRun RunGameInWindow(const TTempFolder& folder, const std::string& options)
{
    TPlayRun run;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
    {
        run.errors = "xvfb-run is not installed (tools/setup.sh installs it)";
        return run;
    }
    const std::string command = std::string("SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' '") +
                                SAUCELARK_EXE + "' --windowed --home '" + folder.Root() + "home' --max-ticks 400000 " +
                                options + " > '" + folder.Root() + "stdout.txt' 2> '" + folder.Root() + "stderr.txt'";
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = TTempFolder::Read(folder.Root() + "stdout.txt");
    run.errors = TTempFolder::Read(folder.Root() + "stderr.txt");
    return run;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}
