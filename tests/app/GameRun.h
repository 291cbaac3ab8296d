#pragma once

#include "support/TempFolder.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>

// Runs the real game executable headless with a script, in a fresh per-user folder, and keeps what it wrote.
struct TGameRun
{
    int exitCode = -1;
    std::string errors; // what the game printed on stderr

    static TGameRun Start(const TTempFolder& folder, const std::string& script, const std::string& extra = "")
    {
        const std::string scriptPath = folder.Write("script.txt", script);
        const std::string command = std::string("'") + SAUCELARK_EXE + "' --headless --fixed-ticks 20 --home '" +
                                    folder.Root() + "home' --script '" + scriptPath + "' --max-ticks 20000 " + extra +
                                    " 2> '" + folder.Root() + "stderr.txt'";
        TGameRun run;
        const int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.errors = TTempFolder::Read(folder.Root() + "stderr.txt");
        return run;
    }
};
