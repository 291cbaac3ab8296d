#pragma once

#include <string>

// Operating-system services: the per-user data folder, the executable's path, the system's name, the
// single-instance lock and a message box that works before (or without) a window.

namespace System
{
// $XDG_DATA_HOME, or ~/.local/share, with a trailing "/"; "" when neither can be found.
std::string UserDataFolder();
// The value of an environment variable; "" when it is not set.
std::string EnvironmentValue(const std::string& name);
std::string ExecutablePath();
std::string ExecutableFolder();
// Kernel name and release, e.g. "Linux 6.1.0".
std::string OSVersionName();
// Shows a message to the player: a system box when a display is available, and always on stderr.
void ShowMessageBox(const std::string& title, const std::string& message, bool displayAvailable);
// Local date and time parts.
struct TDateTime
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, weekday = 0;
};
TDateTime Now();
} // namespace System

// Holds an exclusive lock on a file for the life of the object; a second process cannot take it.
class TInstanceLock
{
public:
    TInstanceLock() = default;
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;
    ~TInstanceLock();
    // True when the lock was taken; false when another process holds it or the file cannot be opened.
    bool Acquire(const std::string& path);
    // After a failed Acquire: true when another process holds the lock (rather than the file being unusable).
    bool HeldElsewhere() const { return heldElsewhere; }

private:
    int descriptor = -1;
    bool heldElsewhere = false;
};
