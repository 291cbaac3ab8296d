#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for. Designers and tests use the extra options; a player starts the game bare.
struct TOptions
{
    bool headless = false;
    std::string dataFolder; // the folder that holds "data/"; "" = beside the executable
    std::string homeFolder; // the per-user folder itself; "" = $XDG_DATA_HOME/saucelark-usa/
    std::optional<std::uint64_t> seed;
    int fixedTicks = 0;
    std::optional<bool> fullScreen; // --windowed / --fullscreen override the settings for this run
    std::string scriptFile;
    std::string screen; // a screen to go to after loading (e.g. "gallery")
    std::string level;  // a level to deal straight away
    std::string minigame; // a mini-game to open over a table: "match3", "memory", "pipes" or "burger"
    // A round to play straight away for a throw-away player: a level file name, or "3peaks"/"5peaks"; or a
    // quick-play variant 1..3.
    std::string play;
    int quick = 0;
    int mode = 2; // 1 casual, 2 normal, 3 hard
    std::vector<std::string> items; // store item code names the throw-away player owns
    bool tutorial = false;
    bool autoFinish = true;
    int bot = 0; // rounds for the bot to play
    long long maxTicks = 0; // end the run after this many ticks (a safety for unattended runs)
    std::string startupReport; // after an orderly end, write start-up stage times and decode counts here
    std::string frameTimes; // after an orderly end, write the processor time of each frame's logic and drawing here
    // The throw-away player of --screen map or --play: cash, states unlocked (bought) from the first (and the store items above).
    std::optional<int> cash;
    int unlockedStates = 0;
    // States the throw-away player has completed, from the first: bought, every round won with three stars.
    int completeStates = 0;
    bool showVersion = false;
    bool showHelp = false;
};

struct TParsedOptions
{
    TOptions options;
    std::string error; // non-empty when the command line was not understood
};

TParsedOptions ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
