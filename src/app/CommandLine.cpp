/*
 * Turns the argument list into a TOptions value and supplies the help text. ParseCommandLine walks
 * the arguments once from left to right: an option that needs a value takes the next argument,
 * numbers go through ParseNumber, and the first argument that does not fit ends the walk with an
 * error text. Nothing is printed or carried out here. A failed parse still returns the options
 * filled in so far, so the caller has to look at the error before using them.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace
{
// Succeeds only when the whole text is one number in T's range. from_chars stops at the first
// character it cannot use, so "12x" leaves stop short of end; empty text, a leading blank or plus
// sign, and a number too large for T are refused too. With "12x" the 12 has already been stored in
// value, so the result must be tested before value is used.
template <typename T>
bool ParseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}
} // namespace

// Written by hand, not built from the option chain in ParseCommandLine, so a new option has to be
// added in both places. The upper limits of --fixed-ticks, --states and --complete are enforced by
// the parser and not mentioned here.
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
           "  --script FILE         play the input of FILE (one command a line; - reads standard input)\n"
           "  --max-ticks N         end the run after N logic ticks\n"
           "  --screen NAME         go to a screen after loading (gallery, map, store)\n"
           "  --minigame NAME       open a mini-game over a table (match3, memory, pipes, burger)\n"
           "  --level NAME          deal a level straight away (a still view, no play)\n"
           "  --play NAME           play a round of data/levels/NAME.xml (or 3peaks, 5peaks) straight away\n"
           "  --quick N             play quick-play variant N (1 3peaks, 2 a random round, 3 5peaks)\n"
           "  --mode MODE           casual, normal or hard for --play (default normal)\n"
           "  --items A,B,...       store items the player owns for --play\n"
           "  --tutorial            show the tutorial hints in --play\n"
           "  --no-autofinish       do not end a won round by itself in --play\n"
           "  --bot N               let the bot play N rounds and print one line per round\n"
           "  --cash N, --states N  the throw-away player of the map, store or --play: cash, states bought (all\n"
           "                        their rounds open)\n"
           "  --complete N          the throw-away player of the map or --play has completed the first N states\n"
           "                        (three stars in every round; story chapters and the map's guide follow it)\n"
           "  --startup-report FILE write loading times and decode counts to FILE at the end\n"
           "  --frame-times FILE    write the processor time of each frame's logic and drawing to FILE at the end\n"
           "  --version             print the version and exit\n"
           "  --help                print this help and exit\n";
}

// The list must not include the program name, because element 0 is read as an option like the
// rest. When an option is repeated the later value wins, except for --items, which adds to the
// list. An empty list gives the defaults and no error.
TParsedOptions ParseCommandLine(const std::vector<std::string>& arguments)
{
    TParsedOptions parsed;
    TOptions& options = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        // Moves i onto the value, so that the loop's own ++i continues behind it; argument still
        // refers to the option's name, which the error text below needs. At the end of the list it
        // returns false and leaves i and target alone. The value's content is not looked at, so
        // each branch does its own checking.
        auto value = [&](std::string& target) {
            if (i + 1 >= arguments.size())
                return false;
            target = arguments[++i];
            return true;
        };
        std::string text;
        // Stays true for plain switches; branches with a value clear it when the value is missing
        // or refused.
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
        else if (argument == "--minigame")
            ok = value(options.minigame) && (options.minigame == "match3" || options.minigame == "memory" ||
                                             options.minigame == "pipes" || options.minigame == "burger");
        else if (argument == "--level")
            ok = value(options.level) && !options.level.empty();
        else if (argument == "--play")
            ok = value(options.play) && !options.play.empty();
        else if (argument == "--quick")
            ok = value(text) && ParseNumber(text, options.quick) && options.quick >= 1 && options.quick <= 3;
        else if (argument == "--mode")
        {
            ok = value(text);
            // An unknown word gives 0, and so does the empty text left by a missing value, so a
            // parse without error leaves the mode in 1 to 3.
            options.mode = text == "casual" ? 1 : text == "normal" ? 2 : text == "hard" ? 3 : 0;
            ok = ok && options.mode != 0;
        }
        else if (argument == "--items")
        {
            ok = value(text);
            // With "a,,b" start goes 0, 2, 3, 5: "a" is added, the empty piece is skipped, "b" is
            // added, and 5 is past the size of 4, which ends the loop. An empty value is accepted
            // and adds no item.
            for (size_t start = 0; ok && start <= text.size();)
            {
                // Without a further comma find gives npos, which min turns into the end of the
                // text.
                const size_t comma = std::min(text.find(',', start), text.size());
                if (comma > start)
                    options.items.push_back(text.substr(start, comma - start));
                start = comma + 1;
            }
        }
        else if (argument == "--tutorial")
            options.tutorial = true;
        else if (argument == "--no-autofinish")
            options.autoFinish = false;
        else if (argument == "--bot")
            ok = value(text) && ParseNumber(text, options.bot) && options.bot > 0;
        else if (argument == "--startup-report")
            ok = value(options.startupReport) && !options.startupReport.empty();
        else if (argument == "--frame-times")
            ok = value(options.frameTimes) && !options.frameTimes.empty();
        else if (argument == "--seed")
        {
            // Parsed into a plain integer first, since from_chars cannot fill an optional. Seed 0
            // is valid and differs from giving no seed.
            std::uint64_t seed = 0;
            ok = value(text) && ParseNumber(text, seed);
            options.seed = seed;
        }
        else if (argument == "--fixed-ticks")
            ok = value(text) && ParseNumber(text, options.fixedTicks) && options.fixedTicks > 0 &&
                 options.fixedTicks <= 1000;
        else if (argument == "--cash")
        {
            // As with the seed, the optional keeps "--cash 0" apart from no --cash at all; a
            // negative amount is refused.
            int cash = 0;
            ok = value(text) && ParseNumber(text, cash) && cash >= 0;
            options.cash = cash;
        }
        else if (argument == "--states")
            ok = value(text) && ParseNumber(text, options.unlockedStates) && options.unlockedStates >= 0 &&
                 options.unlockedStates <= 48;
        else if (argument == "--complete")
            ok = value(text) && ParseNumber(text, options.completeStates) && options.completeStates >= 0 &&
                 options.completeStates <= 48;
        else if (argument == "--max-ticks")
            ok = value(text) && ParseNumber(text, options.maxTicks) && options.maxTicks > 0;
        else
        {
            parsed.error = "unknown option " + argument;
            return parsed;
        }
        // One message serves a missing, malformed or out-of-range value.
        if (!ok)
        {
            parsed.error = "option " + argument + " needs a valid value";
            return parsed;
        }
    }
    return parsed;
}
