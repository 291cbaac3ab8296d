#include "platform/System.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace
{
std::string WithTrailingSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    // getpwuid_r keeps us free of the shared buffer of getpwuid.
    char buffer[4096];
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr && result->pw_dir[0] == '/')
        return result->pw_dir;
    return {};
}
} // namespace

namespace System
{
std::string UserDataFolder()
{
    // Relative values of XDG_DATA_HOME are invalid by the XDG rules and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return WithTrailingSlash(xdg);
    const std::string home = HomeFolder();
    if (home.empty())
        return {};
    return WithTrailingSlash(home) + ".local/share/";
}

std::string EnvironmentValue(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::string ExecutablePath()
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::string ExecutableFolder()
{
    const std::string path = ExecutablePath();
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return path.substr(0, slash + 1);
}

std::string OSVersionName()
{
    utsname name{};
    if (uname(&name) != 0)
        return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

void ShowMessageBox(const std::string& title, const std::string& message, bool displayAvailable)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    std::fflush(stderr);
    // Without a desktop session the box cannot appear; stderr has the message either way.
    if (displayAvailable)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

TDateTime Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    TDateTime result;
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    result.weekday = parts.tm_wday;
    return result;
}
} // namespace System

TInstanceLock::~TInstanceLock()
{
    if (descriptor >= 0)
    {
        flock(descriptor, LOCK_UN);
        close(descriptor);
    }
}

bool TInstanceLock::Acquire(const std::string& path)
{
    if (descriptor >= 0)
        return true; // one object holds one lock for its whole life
    const int candidate = open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (candidate < 0)
        return false;
    // flock belongs to the open file description, so even a second open in this process is refused.
    if (flock(candidate, LOCK_EX | LOCK_NB) != 0)
    {
        heldElsewhere = errno == EWOULDBLOCK;
        close(candidate);
        return false;
    }
    descriptor = candidate;
    return true;
}
