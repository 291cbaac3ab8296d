#include "app/LiveGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

namespace
{
// The part of a state file between "\"key\": [" and the array's end (cards hold no nested arrays).
std::string ArrayOf(const std::string& state, const std::string& key)
{
    const size_t start = state.find("\"" + key + "\": [");
    if (start == std::string::npos)
        return {};
    const size_t end = state.find(']', start);
    return state.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string Field(const std::string& state, const std::string& key)
{
    const std::regex pattern("\"" + key + "\": \"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(state, match, pattern) ? match[1].str() : std::string();
}

double Number(const std::string& state, const std::string& key)
{
    const std::regex pattern("\"" + key + "\": (-?[0-9.e+-]+)");
    std::smatch match;
    return std::regex_search(state, match, pattern) ? std::stod(match[1].str()) : -1;
}

// The part of the state after "\"results\": {".
std::string Results(const std::string& state)
{
    const size_t start = state.find("\"results\": {");
    return start == std::string::npos ? std::string() : state.substr(start);
}

enum class TPlay
{
    ToWin,  // plays the first card that fits, else draws, then FINISH
    ToLose, // only draws, then FINISH
};

// A live game in which a simple player takes a campaign round to its results.
class TResultsRun
{
public:
    explicit TResultsRun(const std::string& options) : game(folder, options) {}
    // A round given by --play, played to its results.
    TResultsRun(const std::string& level, int seed, TPlay play)
        : TResultsRun("--play " + level + " --seed " + std::to_string(seed))
    {
        PlayRound(play);
    }

    // Plays until the results show; a tutorial page over them is closed too unless kept open for a look.
    void PlayRound(TPlay play, bool keepResultsPage = false)
    {
        EXPECT_NE(game.Send("settle 5000").rfind("ok", 0), std::string::npos);
        for (int move = 0; move < 400; ++move)
        {
            const std::string state = State();
            const std::string phase = Field(state, "phase");
            if (phase == "minigame")
            {
                game.Send("press skip");
                game.Send("settle 3000");
                continue;
            }
            if (phase == "ended" && keepResultsPage)
                break;
            // A tutorial page or the objective box holds the table (or the results) until its OK.
            if (state.find("\"tutorial\": {") != std::string::npos ||
                state.find("\"objective\": {") != std::string::npos)
            {
                game.Send("press ok");
                game.Send("settle 3000");
                continue;
            }
            if (phase != "playing")
                break;
            const std::regex playable("\"x\": (-?[0-9.]+), \"y\": (-?[0-9.]+), [^}]*\"clickable\": true, "
                                      "\"validPlay\": true");
            const std::string table = ArrayOf(state, "table");
            const std::string stock = ArrayOf(state, "stock");
            std::smatch card;
            if (play == TPlay::ToWin && std::regex_search(table, card, playable))
                Click(card[1].str(), card[2].str());
            else if (!stock.empty() && stock.find('{') != std::string::npos)
            {
                // The top of the stock is its last card.
                const std::regex place("\"x\": (-?[0-9.]+), \"y\": (-?[0-9.]+)");
                std::string x;
                std::string y;
                for (auto found = std::sregex_iterator(stock.begin(), stock.end(), place);
                     found != std::sregex_iterator(); ++found)
                {
                    x = (*found)[1].str();
                    y = (*found)[2].str();
                }
                Click(x, y);
            }
            else
                game.Send("press finish");
            game.Send("settle 3000");
        }
        game.Send("settle 5000");
    }

    std::string State()
    {
        game.Send("state " + folder.Root() + "state.json");
        last = TTempFolder::Read(folder.Root() + "state.json");
        return last;
    }
    std::string Send(const std::string& command) { return game.Send(command); }
    // A screenshot of the frame drawn now: later commands wait for the frame.
    void Screenshot(const std::string& name)
    {
        const std::string reply = game.Send("screenshot " + folder.Root() + name);
        game.Send("at " + std::to_string(std::stoll(reply.substr(3)) + 8));
    }
    int Quit() { return game.Quit(); }
    // Lets the game run on for that many ticks.
    void Wait(int ticks)
    {
        const std::string reply = game.Send("settle 1");
        game.Send("at " + std::to_string(std::stoll(reply.substr(reply.find(' ') + 1)) + ticks));
    }
    // Moves the pointer there, then clicks.
    void ClickAt(int x, int y)
    {
        game.Send("move " + std::to_string(x) + " " + std::to_string(y));
        Wait(20);
        game.Send("click " + std::to_string(x) + " " + std::to_string(y));
        Wait(80);
    }
    const TTempFolder& Folder() const { return folder; }

private:
    void Click(const std::string& x, const std::string& y)
    {
        game.Send("click " + std::to_string(std::lround(std::stod(x))) + " " +
                  std::to_string(std::lround(std::stod(y))));
    }

    TTempFolder folder;
    TLiveGame game;
    std::string last;
};
} // namespace

// A won round ends in its results: the tallies add up, the stars fly in, SHOP leads to the store and back to the
// same results, and OK deals the state's next round.
TEST(ResultsScreen, AWonRoundPaysShowsItsTalliesAndLeadsOn)
{
    TResultsRun run("tennessee-3", 2, TPlay::ToWin);
    const std::string state = run.State();
    const std::string results = Results(state);
    ASSERT_FALSE(results.empty()) << state;
    EXPECT_EQ(Field(state, "phase"), "ended");
    EXPECT_EQ(Field(results, "outcome"), "won");
    EXPECT_EQ(Field(results, "notice"), "none");
    const double points = Number(results, "points");
    const double starBonus = Number(results, "starBonus");
    const double total = Number(results, "roundTotal");
    EXPECT_EQ(starBonus, 200 * Number(results, "stars"));
    EXPECT_EQ(total, std::floor((points + starBonus) * Number(results, "multiplier")));
    EXPECT_EQ(Number(results, "cashAfter"), Number(results, "cashBefore") + total);
    EXPECT_EQ(Number(results, "starsLanded"), Number(results, "stars")) << "settled once the stars have landed";
    EXPECT_EQ(Field(results, "ROUND_TOTAL"), Field(results, "TOTAL_CASH")) << "a new player's cash is the round's";
    for (const char* button : {"\"id\": \"ok\", \"caption\": \"OK\"", "\"id\": \"map\"", "\"id\": \"shop\""})
        EXPECT_NE(state.find(button), std::string::npos) << button;
    EXPECT_EQ(state.find("\"id\": \"skip\""), std::string::npos);
    run.Screenshot("won.png");

    run.Send("press shop");
    run.Send("settle 3000");
    EXPECT_EQ(Field(run.State(), "name"), "store");
    run.Send("press back");
    run.Send("settle 3000");
    const std::string back = run.State();
    EXPECT_EQ(Field(back, "name"), "game");
    EXPECT_EQ(Number(Results(back), "roundTotal"), total) << "the results are found as they were left";
    EXPECT_EQ(Number(Results(back), "cash"), Number(results, "cashAfter")) << "and the round was paid once";

    run.Send("press ok");
    run.Send("settle 3000");
    const std::string next = run.State();
    EXPECT_EQ(Field(next, "level"), "tennessee-4");
    EXPECT_TRUE(Results(next).empty());
    EXPECT_EQ(Number(next, "cash"), Number(results, "cashAfter"));
    EXPECT_EQ(run.Quit(), 0);
}

// With the tutorial on, the results' own page opens over them once they have faded in; the results wait under it
// and its OK lets them go on. The page is not offered again in the next round's results.
TEST(ResultsScreen, TheResultsTutorialPageShowsOverThemOnce)
{
    TResultsRun run("--play tennessee-3 --seed 2 --tutorial");
    run.PlayRound(TPlay::ToWin, true);
    const std::string state = run.State();
    ASSERT_FALSE(Results(state).empty()) << state;
    ASSERT_NE(state.find("\"tutorial\": {"), std::string::npos) << state;
    EXPECT_NE(state.find("\"page\": 10"), std::string::npos) << state;
    run.Screenshot("results-tutorial.png");
    run.Send("press ok");
    run.Send("settle 3000");
    const std::string closed = run.State();
    EXPECT_EQ(closed.find("\"tutorial\": {"), std::string::npos) << closed;
    EXPECT_NE(closed.find("\"id\": \"ok\", \"caption\": \"OK\""), std::string::npos) << closed;

    run.Send("press ok");
    run.Send("settle 3000");
    EXPECT_EQ(Field(run.State(), "level"), "tennessee-4");
    run.PlayRound(TPlay::ToLose, true);
    const std::string again = run.State();
    ASSERT_FALSE(Results(again).empty()) << again;
    EXPECT_EQ(again.find("\"page\": 10"), std::string::npos) << again;
    EXPECT_EQ(run.Quit(), 0);
}

// Winning a state's tenth round shows the state complete notice over the results, with the state's stars; its OK
// closes it and the results stay.
TEST(ResultsScreen, TheTenthRoundShowsTheStateCompleteNotice)
{
    TResultsRun run("tennessee-10", 2, TPlay::ToWin);
    const std::string results = Results(run.State());
    EXPECT_EQ(Field(results, "notice"), "stateComplete");
    EXPECT_EQ(Field(results, "dialog"), "stateComplete");
    EXPECT_EQ(Number(results, "stateStars"), Number(results, "stars"));
    run.Screenshot("stateComplete.png");
    run.Send("press ok");
    run.Send("settle 300");
    EXPECT_EQ(Field(Results(run.State()), "dialog"), "none");
    EXPECT_EQ(run.Quit(), 0);
}

// A lost round still pays its points, says so, and offers RESTART and SKIP; SKIP asks first, and its Yes passes
// the round without stars on to the next one.
TEST(ResultsScreen, ALostRoundOffersRestartAndSkip)
{
    TResultsRun run("tennessee-2", 3, TPlay::ToLose);
    const std::string state = run.State();
    const std::string results = Results(state);
    EXPECT_EQ(Field(results, "outcome"), "lost");
    EXPECT_EQ(Number(results, "stars"), 0);
    EXPECT_EQ(Number(results, "starBonus"), 0);
    EXPECT_EQ(Field(results, "dialog"), "roundLost");
    EXPECT_EQ(Number(results, "cashAfter"), Number(results, "cashBefore") + Number(results, "roundTotal"));
    EXPECT_NE(state.find("\"id\": \"ok\", \"caption\": \"Restart\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"id\": \"skip\""), std::string::npos) << state;
    run.Screenshot("lost.png");

    run.Send("press ok"); // the notice
    run.Send("settle 300");
    run.Send("press skip");
    run.Send("settle 300");
    EXPECT_EQ(Field(Results(run.State()), "dialog"), "skip");
    run.Send("press no");
    run.Send("settle 300");
    const std::string kept = Results(run.State());
    EXPECT_EQ(Field(kept, "dialog"), "none");
    EXPECT_NE(kept.find("\"skipped\": false"), std::string::npos);

    run.Send("press skip");
    run.Send("settle 300");
    run.Send("press yes");
    const std::string skipped = Results(run.State());
    EXPECT_NE(skipped.find("\"skipped\": true"), std::string::npos) << skipped;
    EXPECT_EQ(Field(skipped, "way"), "next");
    run.Send("settle 3000");
    const std::string next = run.State();
    EXPECT_EQ(Field(next, "level"), "tennessee-3");
    EXPECT_EQ(Field(next, "phase"), "playing");
    EXPECT_EQ(run.Quit(), 0);
}

// From the title: a new player unlocks the first state on the map and plays its first round; the results pay into
// the player's cash, and MAP leads back to the map with the state's second round next and the profile saved.
TEST(ResultsScreen, ACampaignRoundFromTheMapLeadsBackToTheMap)
{
    TResultsRun run("--seed 2");
    run.Wait(300);
    run.Send("key Return"); // the intro
    run.Wait(200);
    run.Send("type Ann");
    run.Wait(10);
    run.Send("key Return");
    run.Wait(500);
    run.Send("press play");
    run.Wait(150);
    run.Send("press normal");
    run.Wait(400);
    // The guide's greeting first.
    run.Send("settle 3000");
    run.Send("press ok");
    run.Send("settle 3000");
    const std::string map = run.State();
    ASSERT_EQ(Field(map, "name"), "levelselect") << map;
    // Tennessee's marker: "1|Tennessee|canunlock|X|Y" among the markers.
    std::smatch marker;
    const std::string markers = Field(map, "map.markers");
    ASSERT_TRUE(std::regex_search(markers, marker, std::regex("(^|;)1\\|[^|]*\\|[^|]*\\|(-?[0-9]+)\\|(-?[0-9]+)")))
        << markers;
    run.ClickAt(std::stoi(marker[2].str()), std::stoi(marker[3].str()));
    run.ClickAt(392, 514); // UNLOCK in the unlock panel
    run.ClickAt(352, 389); // round 1 in the round panel
    run.Wait(500);
    ASSERT_EQ(Field(run.State(), "level"), "tennessee-1");

    run.PlayRound(TPlay::ToWin);
    const std::string results = Results(run.State());
    ASSERT_EQ(Field(results, "outcome"), "won") << results;
    run.Send("press map");
    run.Send("settle 3000");
    const std::string back = run.State();
    EXPECT_EQ(Field(back, "name"), "levelselect");
    EXPECT_EQ(Number(back, "map.state"), 1);
    EXPECT_EQ(Number(back, "map.round"), 2);
    EXPECT_EQ(Number(back, "map.cash"), Number(results, "cashAfter"));
    EXPECT_EQ(Number(back, "map.totalStars"), Number(results, "stars"));
    EXPECT_EQ(run.Quit(), 0);
    EXPECT_TRUE(std::filesystem::exists(run.Folder().Root() + "home/profiles/Ann.dat"));
}

// A new player's first state from start to end: unlocked on the map, its ten rounds played (a lost round is
// played again), each round's results seen and followed, the state-complete notice after the tenth, the map
// with the next state offered, an item bought in the store and the map again.
TEST(ResultsScreen, AFreshPlayerPlaysTheFirstStateBuysAnItemAndIsOfferedTheNext)
{
    TResultsRun run("--seed 4");
    run.Wait(300);
    run.Send("key Return"); // the intro
    run.Wait(200);
    run.Send("type Bea");
    run.Wait(10);
    run.Send("key Return");
    run.Wait(500);
    run.Send("press play");
    run.Wait(150);
    run.Send("press casual");
    run.Wait(400);
    run.Send("settle 3000");
    run.Send("press ok"); // the guide's greeting
    run.Send("settle 3000");
    std::smatch marker;
    const std::string markers = Field(run.State(), "map.markers");
    ASSERT_TRUE(std::regex_search(markers, marker, std::regex("(^|;)1\\|[^|]*\\|[^|]*\\|(-?[0-9]+)\\|(-?[0-9]+)")))
        << markers;
    run.ClickAt(std::stoi(marker[2].str()), std::stoi(marker[3].str()));
    run.ClickAt(392, 514); // UNLOCK
    run.ClickAt(352, 389); // round 1
    run.Wait(500);

    int won = 0;
    bool stateCompleted = false;
    for (int round = 0; round < 40 && Field(run.State(), "name") == "game"; ++round)
    {
        const std::string level = Field(run.State(), "level");
        run.PlayRound(TPlay::ToWin);
        const std::string results = Results(run.State());
        ASSERT_FALSE(results.empty()) << level << " ended without its results";
        if (Field(results, "outcome") == "won")
        {
            ++won;
            EXPECT_EQ(level, "tennessee-" + std::to_string(won)) << "a won round leads to the next";
        }
        if (Field(results, "notice") != "none")
        {
            stateCompleted = true;
            run.Send("press ok"); // the state-complete notice
            run.Send("settle 3000");
        }
        run.Send("press ok"); // the next round, the same round again, or the map after the tenth
        run.Send("settle 5000");
        run.Wait(300);
    }
    EXPECT_EQ(won, 10);
    EXPECT_TRUE(stateCompleted);
    std::string map = run.State();
    ASSERT_EQ(Field(map, "name"), "levelselect") << map;
    if (map.find("\"map.guide\": null") == std::string::npos && map.find("\"id\": \"ok\"") != std::string::npos)
    {
        run.Send("press ok"); // the guide's word on the next state
        run.Send("settle 3000");
        map = run.State();
    }
    EXPECT_EQ(Field(map, "map.complete"), "1");
    EXPECT_NE((" " + Field(map, "map.offered") + " ").find(" 2 "), std::string::npos) << Field(map, "map.offered");

    const double cash = Number(map, "map.cash");
    ASSERT_GE(cash, 1500) << "ten rounds pay for the first item";
    run.Send("press shop");
    run.Send("settle 3000");
    run.Wait(100);
    run.ClickAt(180, 280); // the first item: the menu board
    run.ClickAt(392, 534); // Buy
    const std::string store = run.State();
    EXPECT_NE(Field(store, "store.items").find("MENUBOARD|1500|soldout"), std::string::npos) << store;
    EXPECT_EQ(Number(store, "store.cash"), cash - 1500);
    run.Send("press back");
    run.Send("settle 3000");
    run.Wait(100);
    const std::string back = run.State();
    EXPECT_EQ(Field(back, "name"), "levelselect");
    EXPECT_NE((" " + Field(back, "map.offered") + " ").find(" 2 "), std::string::npos);
    EXPECT_EQ(run.Quit(), 0);
}
