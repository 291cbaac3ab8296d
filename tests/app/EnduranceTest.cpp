#include "app/PlayRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

// The bot plays two hundred and fifty rounds through the real play screen — quick play over random tables of all 48
// states, the three-peaks and five-peaks tables, and campaign rounds with store items — in every mode. Every
// round must end with its report line and the run must end cleanly; under the sanitizer build any report fails
// the run. tools/endurance.sh is the long form of this run.
TEST(Endurance, TwoHundredFiftyBotRoundsOverManyTablesInEveryModeAllEnd)
{
    struct TCase
    {
        std::string options;
        int rounds;
    };
    const std::vector<TCase> cases{
        // Quick play over all states: seed 7 in Normal once stuck on its 93rd table, where the rules took a card
        // for uncovered that the table showed face down (the rules' card shape had lost its inset twice).
        {"--quick 2 --states 48 --mode normal --seed 7 --max-ticks 2000000", 100},
        {"--quick 2 --states 48 --mode casual --items MIXER,GOGGLES", 50},
        {"--quick 2 --states 48 --mode hard", 50},
        {"--quick 1 --mode normal", 10},
        {"--quick 3 --mode hard", 10},
        {"--play tennessee-1 --mode casual --states 4", 10},
        {"--play colorado-7 --mode normal --states 4 --items CLEAVER,MENUBOARD,FRYPAN,SAUCEPAN", 10},
        {"--play maine-10 --mode hard --states 4 --items WOODENSPOON,PEPPERGRINDER,LADLE", 10},
    };
    const std::regex line("round=([0-9]+) level=([a-z0-9-]+) mode=(casual|normal|hard) outcome=(won|lost) .*");
    int rounds = 0;
    std::set<std::string> tables;
    int seed = 7;
    for (const TCase& c : cases)
    {
        TTempFolder folder;
        ++seed;
        const std::string options = c.options + " --bot " + std::to_string(c.rounds) +
                                    (c.options.find("--seed") == std::string::npos ? " --seed " + std::to_string(seed) : "");
        const TPlayRun run = RunGame(folder, options);
        ASSERT_EQ(run.exitCode, 0) << options << ": " << run.errors;
        EXPECT_EQ(run.errors, "") << options;
        const std::vector<std::string> lines = Lines(run.output);
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.rounds)) << options << ": a round did not end\n" << run.output;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            std::smatch match;
            ASSERT_TRUE(std::regex_match(lines[i], match, line)) << lines[i];
            EXPECT_EQ(match[1].str(), std::to_string(i + 1));
            tables.insert(match[2].str());
        }
        rounds += static_cast<int>(lines.size());
    }
    EXPECT_GE(rounds, 250);
    // Quick play over all states deals a wide spread of tables.
    EXPECT_GE(tables.size(), 100u);
}

// Rounds in a real window, every frame drawn by the raster into the window's memory and shown (a player's machine
// without a graphics card): tools, peeks, special cards, the deal, the end effects and the results all pass through
// it. Under the sanitizer build any report fails the run.
TEST(Endurance, BotRoundsInAWindowDrawEveryFrameAndEnd)
{
    const std::vector<std::string> cases{
        "--play texas-6 --mode normal --states 48 --seed 3 --fixed-ticks 6 --bot 1 "
        "--items MENUBOARD,MIXER,GOGGLES,FRYPAN,SAUCEPAN,LADLE,PEPPERGRINDER,CLEAVER,WOODENSPOON",
        "--quick 3 --mode casual --seed 4 --fixed-ticks 6 --bot 1",
    };
    for (const std::string& options : cases)
    {
        TTempFolder folder;
        const TPlayRun run = RunGameInWindow(folder, options);
        if (run.exitCode == -1 && run.errors.find("xvfb-run") != std::string::npos)
            GTEST_SKIP() << run.errors;
        ASSERT_EQ(run.exitCode, 0) << options << ": " << run.errors;
        EXPECT_EQ(run.errors, "") << options;
        const std::vector<std::string> lines = Lines(run.output);
        ASSERT_EQ(lines.size(), 1u) << options << ": the round did not end\n" << run.output;
        EXPECT_EQ(lines[0].rfind("round=1 ", 0), 0u) << lines[0];
    }
}
