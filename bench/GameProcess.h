#pragma once

// What the benchmarks that run the built game share: starting it as a child process with its output in a log
// file, and reading back the files it writes.
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Starts the game (arguments[0] is its path) with standard output and error going to the log file; the child's
// process id, or -1.
inline pid_t StartGame(std::vector<std::string> arguments, const std::string& log)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file >= 0) {
            dup2(file, 1);
            dup2(file, 2);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}
