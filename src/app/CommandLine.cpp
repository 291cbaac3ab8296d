#include "app/CommandLine.h"

#include <charconv>

namespace
{
template <typename T>
bool ParseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}
} // namespace

std::string UsageText()
{
    return "Usage: saucelark [options]\n"
           "  --windowed            play in a window this time\n"
           "  --fullscreen          play full screen this time\n"
           "  --headless            no window and no sound (for tests and automation)\n"
           "  --data DIR            the folder that holds the game's data folder\n"
           "  --home DIR            the per-user folder (settings, profiles, error log)\n"
           "  --seed N              seed the random generators\n"
           "  --fixed-ticks N       run exactly N logic ticks per frame, without waiting\n"
           "  --script FILE         play the input of FILE (one command a line)\n"
           "  --max-ticks N         end the run after N logic ticks\n"
           "  --screen NAME         go to a screen after loading (gallery, map, store)\n"
           "  --cash N, --states N, --items\n"
           "                        the throw-away player of the map and store: cash, states unlocked, every item\n"
           "  --level NAME          deal a level straight away\n"
           "  --startup-report FILE write loading times and decode counts to FILE at the end\n"
           "  --version             print the version and exit\n"
           "  --help                print this help and exit\n";
}

TParsedOptions ParseCommandLine(const std::vector<std::string>& arguments)
{
    TParsedOptions parsed;
    TOptions& options = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= arguments.size())
                return false;
            target = arguments[++i];
            return true;
        };
        std::string text;
        bool ok = true;
        if (argument == "--headless")
            options.headless = true;
        else if (argument == "--windowed")
            options.fullScreen = false;
        else if (argument == "--fullscreen")
            options.fullScreen = true;
        else if (argument == "--version")
            options.showVersion = true;
        else if (argument == "--help" || argument == "-h")
            options.showHelp = true;
        else if (argument == "--data")
            ok = value(options.dataFolder) && !options.dataFolder.empty();
        else if (argument == "--home")
            ok = value(options.homeFolder) && !options.homeFolder.empty();
        else if (argument == "--script")
            ok = value(options.scriptFile) && !options.scriptFile.empty();
        else if (argument == "--screen")
            ok = value(options.screen) && !options.screen.empty();
        else if (argument == "--level")
            ok = value(options.level) && !options.level.empty();
        else if (argument == "--startup-report")
            ok = value(options.startupReport) && !options.startupReport.empty();
        else if (argument == "--seed")
        {
            std::uint64_t seed = 0;
            ok = value(text) && ParseNumber(text, seed);
            options.seed = seed;
        }
        else if (argument == "--fixed-ticks")
            ok = value(text) && ParseNumber(text, options.fixedTicks) && options.fixedTicks > 0 &&
                 options.fixedTicks <= 1000;
        else if (argument == "--cash")
        {
            int cash = 0;
            ok = value(text) && ParseNumber(text, cash) && cash >= 0;
            options.cash = cash;
        }
        else if (argument == "--states")
            ok = value(text) && ParseNumber(text, options.unlockedStates) && options.unlockedStates >= 0 &&
                 options.unlockedStates <= 48;
        else if (argument == "--items")
            options.allItems = true;
        else if (argument == "--max-ticks")
            ok = value(text) && ParseNumber(text, options.maxTicks) && options.maxTicks > 0;
        else
        {
            parsed.error = "unknown option " + argument;
            return parsed;
        }
        if (!ok)
        {
            parsed.error = "option " + argument + " needs a valid value";
            return parsed;
        }
    }
    return parsed;
}
