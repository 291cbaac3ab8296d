#include "app/GameRun.h"
#include "app/PlayRun.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
// The ordinary cards a state file lists anywhere, with how often each appears.
std::map<std::string, int> OrdinaryCards(const std::string& state)
{
    std::map<std::string, int> seen;
    const std::regex card("\"suit\": \"(clubs|diamonds|hearts|spades)\", \"value\": ([0-9]+), [^}]*\"madeBy\": null");
    for (auto match = std::sregex_iterator(state.begin(), state.end(), card); match != std::sregex_iterator(); ++match)
        ++seen[(*match)[1].str() + " " + (*match)[2].str()];
    return seen;
}
} // namespace

// The bot plays whole rounds through the play screen in every mode and in quick play, and each round ends with
// one line of its outcome; the same seed plays the same rounds.
TEST(PlayScreen, BotPlaysRoundsToTheirEndInEveryMode)
{
    const std::regex line("round=([0-9]+) level=([a-z0-9-]+) mode=(casual|normal|hard) outcome=(won|lost) "
                          "stars=[0-3]/[1-3] score=-?[0-9]+ cleared=([0-9]+)/([0-9]+) ticks=[0-9]+");
    struct TCase
    {
        std::string options;
        std::string level;
    };
    const std::vector<TCase> cases{{"--play tennessee-1 --mode casual", "tennessee-1"},
                                   {"--play ohio-5 --mode normal --items CLEAVER,PEPPERGRINDER,MENUBOARD", "ohio-5"},
                                   {"--play maine-10 --mode hard --items WOODENSPOON,MIXER,GOGGLES", "maine-10"},
                                   {"--quick 3", "5peaks"}};
    for (const TCase& c : cases)
    {
        TTempFolder folder;
        const TPlayRun run = RunGame(folder, c.options + " --bot 3 --seed 11");
        ASSERT_EQ(run.exitCode, 0) << c.options << ": " << run.errors;
        const std::vector<std::string> lines = Lines(run.output);
        ASSERT_EQ(lines.size(), 3u) << c.options << ": " << run.output;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            std::smatch match;
            ASSERT_TRUE(std::regex_match(lines[i], match, line)) << lines[i];
            EXPECT_EQ(match[1].str(), std::to_string(i + 1));
            EXPECT_EQ(match[2].str(), c.level);
            // A cleared table is always a win.
            if (match[5].str() == match[6].str())
            {
                EXPECT_EQ(match[4].str(), "won") << lines[i];
            }
        }
        TTempFolder again;
        EXPECT_EQ(RunGame(again, c.options + " --bot 3 --seed 11").output, run.output) << c.options;
    }
}

// A script drives a round as a player would: the state file describes the table, every ordinary card of the
// deck appears exactly once, the visible buttons can be pressed by id, and an unknown id is an error.
TEST(PlayScreen, ScriptSeesTheTableAndPressesButtons)
{
    TTempFolder folder;
    const std::string start = folder.Root() + "start.json";
    const std::string later = folder.Root() + "later.json";
    const TPlayRun run = RunGame(folder,
                                 "--play tennessee-2 --items CLEAVER,MIXER --seed 5 --script '" +
                                     folder.Write("script.txt", "settle 3000\n"
                                                                "state " + start + "\n"
                                                                "press cleaver\n"
                                                                "settle 3000\n"
                                                                "state " + later + "\n"
                                                                "quit\n") +
                                     "'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string first = TTempFolder::Read(start);
    for (const char* expected : {"\"name\": \"game\"", "\"mode\": \"normal\"", "\"quick\": 0",
                                 "\"level\": \"tennessee-2\"", "\"phase\": \"playing\"", "\"canClick\": true",
                                 "\"outcome\": \"none\"", "\"id\": \"undo\"", "\"id\": \"cleaver\"",
                                 "\"id\": \"menu\""})
        EXPECT_NE(first.find(expected), std::string::npos) << expected << " in " << first;
    // The cleaver starts full and cuts one card away.
    EXPECT_NE(first.find("\"cleaver\": {\"charge\": 1, \"ready\": true}"), std::string::npos) << first;
    const std::string second = TTempFolder::Read(later);
    EXPECT_NE(second.find("\"cleaver\": {\"charge\": 0, \"ready\": false}"), std::string::npos) << second;
    EXPECT_NE(second.find("\"removed\": [{"), std::string::npos) << second;

    for (const std::string& state : {first, second})
    {
        const std::map<std::string, int> cards = OrdinaryCards(state);
        EXPECT_EQ(cards.size(), 52u) << state;
        for (const auto& [card, count] : cards)
            EXPECT_EQ(count, 1) << card;
    }

    TTempFolder bad;
    const TPlayRun missing =
        RunGame(bad, "--play tennessee-2 --script '" + bad.Write("script.txt", "settle 3000\npress nosuchbutton\n") +
                         "'");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("no visible button 'nosuchbutton'"), std::string::npos) << missing.errors;
}

// Commands read from standard input are answered one by one: "ok TICK", "timeout TICK" for a settle that ran
// out, and "error LINE: ..." for a line that cannot be taken, after which the run goes on.
TEST(PlayScreen, LiveScriptAnswersEachCommand)
{
    TTempFolder folder;
    const TPlayRun run = RunGame(folder, "--play tennessee-1 --script -",
                                 "settle 1\n"
                                 "settle 3000\n"
                                 "jump 3\n"
                                 "state " + folder.Root() + "state.json\n"
                                 "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 5u) << run.output;
    // The deal is still flying one tick in.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("timeout [0-9]+"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("ok [0-9]+"))) << lines[1];
    EXPECT_EQ(lines[2], "error 3: unknown command 'jump'");
    EXPECT_TRUE(std::regex_match(lines[3], std::regex("ok [0-9]+"))) << lines[3];
    EXPECT_TRUE(std::regex_match(lines[4], std::regex("ok [0-9]+"))) << lines[4];
    EXPECT_NE(TTempFolder::Read(folder.Root() + "state.json").find("\"play\": {"), std::string::npos);
}
