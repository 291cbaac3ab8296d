#pragma once

#include <stdexcept>
#include <string>

// A fatal error raised anywhere in the framework or the game. Only the top-level handler catches it: it shows the
// message, writes the error log and ends the program.
class TFatalError : public std::runtime_error
{
public:
    explicit TFatalError(const std::string& message, bool shown = false)
        : std::runtime_error(message), shown(shown)
    {
    }
    // The player has seen the message already; the handler only logs it and ends the run.
    bool Shown() const { return shown; }

private:
    bool shown;
};

[[noreturn]] inline void RaiseFatal(const std::string& message)
{
    throw TFatalError(message);
}
