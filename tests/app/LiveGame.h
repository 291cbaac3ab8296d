#pragma once

#include "support/TempFolder.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

// Runs the real game executable headless with a live script: each command is written to its standard input and
// its answer line ("ok TICK", "error ...") read back, so a test can read the state between steps.
class TLiveGame
{
public:
    TLiveGame(const TTempFolder& folder, const std::string& extra)
    {
        int toGame[2];
        int fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0)
            return;
        const std::string command = std::string("exec '") + SAUCELARK_EXE + "' --headless --fixed-ticks 4 --home '" +
                                    folder.Root() + "home' --script - --max-ticks 60000 " + extra + " 2> '" +
                                    folder.Root() + "stderr.txt'";
        pid = fork();
        if (pid == 0)
        {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            close(toGame[1]);
            close(fromGame[0]);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        in = fdopen(toGame[1], "w");
        out = fdopen(fromGame[0], "r");
    }
    ~TLiveGame()
    {
        if (in)
            fclose(in);
        if (pid > 0)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out)
            fclose(out);
    }

    // Sends one command and answers the game's reply line ("" when the game has gone).
    std::string Send(const std::string& command)
    {
        if (!in || !out)
            return "";
        fprintf(in, "%s\n", command.c_str());
        fflush(in);
        std::string line;
        for (int c = fgetc(out); c != EOF && c != '\n'; c = fgetc(out))
            line += static_cast<char>(c);
        return line;
    }

    // Sends a command; answers the tick of its "ok TICK" reply, or -1 for any other reply.
    long long Do(const std::string& command)
    {
        const std::string reply = Send(command);
        return reply.rfind("ok ", 0) == 0 ? std::stoll(reply.substr(3)) : -1;
    }

    // Runs the given number of ticks from now.
    void Wait(long long ticks) { Do("at " + std::to_string(Do("at 0") + ticks)); }

    // Sends quit and answers the exit code.
    int Quit()
    {
        Send("quit");
        fclose(in);
        in = nullptr;
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = -1;
    FILE* in = nullptr;
    FILE* out = nullptr;
};
