#include "app/LiveSession.h"
#include "game/minigames/Match3Board.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

// Headless runs of the mini-game bench ("--minigame"): a script plays each game to its end by reading the board
// from the state output and pressing cells or cards, and the hot keys open and end games as they should.

namespace
{
class TBench : public TLiveSession
{
public:
    using TLiveSession::TLiveSession;

    // Waits until the bench has taken over from the loading screen and its game plays; answers the state.
    std::string WaitPlaying()
    {
        std::string state;
        for (int step = 0; step < 200; ++step)
        {
            state = State();
            if (state.find("\"phase\": \"playing\"") != std::string::npos)
                break;
            Wait(20);
        }
        return state;
    }
};

std::string Text(const std::string& json, const std::string& key)
{
    std::smatch found;
    if (std::regex_search(json, found, std::regex("\"" + key + "\": \"([^\"]*)\"")))
        return found[1];
    return "";
}

long long Number(const std::string& json, const std::string& key)
{
    std::smatch found;
    if (std::regex_search(json, found, std::regex("\"" + key + "\": (-?[0-9]+)")))
        return std::stoll(found[1]);
    return -1;
}

// The part of the state that describes the open mini-game; "" when none is open.
std::string MiniGame(const std::string& json)
{
    const size_t at = json.find("\"minigame\"");
    return at == std::string::npos ? "" : json.substr(at, json.find("\"buttons\"", at) - at);
}

std::vector<std::string> Rows(const std::string& game)
{
    std::vector<std::string> rows;
    const size_t at = game.find("\"rows\"");
    const std::string list = game.substr(at, game.find(']', at) - at);
    const std::regex row("\"([A-Z.]{5})\"");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), row); it != std::sregex_iterator(); ++it)
        rows.push_back((*it)[1]);
    return rows;
}

// Kinds still wanted, by letter.
std::map<char, int> Wanted(const std::string& game)
{
    std::map<char, int> wanted;
    const std::regex entry("\\{\"kind\": \"([A-Z])\", \"amount\": ([0-9]+)\\}");
    for (auto it = std::sregex_iterator(game.begin(), game.end(), entry); it != std::sregex_iterator(); ++it)
        wanted[std::string((*it)[1])[0]] = std::stoi((*it)[2]);
    return wanted;
}

// The swap that clears the most wanted sweets (any line when none helps): the two cells, or none.
std::vector<TMatch3Coord> BestSwap(const TMatch3Board& board, const std::map<char, int>& wanted)
{
    std::vector<TMatch3Coord> best;
    int bestValue = -1;
    for (int x = 0; x < TMatch3Board::MAX_GRID_X; ++x)
        for (int y = 0; y < TMatch3Board::MAX_GRID_Y; ++y)
            for (const TMatch3Coord other : {TMatch3Coord{x + 1, y}, TMatch3Coord{x, y + 1}})
            {
                if (!TMatch3Board::OnBoard(other.x, other.y))
                    continue;
                const TMatch3Coord here{x, y};
                TMatch3Board swapped = board;
                swapped.Swap(here, other);
                int value = 0;
                for (const TMatch3Coord& cell : board.MatchAfterSwap(here, other))
                {
                    const auto kind = wanted.find(TMatch3Board::KindLetter(swapped.KindAt(cell.x, cell.y)));
                    value += 1 + (kind != wanted.end() && kind->second > 0 ? 10 : 0);
                }
                if (value > bestValue && value > 0)
                {
                    bestValue = value;
                    best = {here, other};
                }
            }
    return best;
}

std::string CellId(const TMatch3Coord& cell)
{
    return "press cell_" + std::to_string(cell.x) + "_" + std::to_string(cell.y);
}

// Plays the open match-3 game until its end banner shows; answers the state at the banner.
std::string PlayMatch3(TBench& bench)
{
    for (int step = 0; step < 3000; ++step)
    {
        const std::string game = MiniGame(bench.State());
        if (game.empty() || !Text(game, "banner").empty())
            return game;
        if (Text(game, "phase") != "playing" || Text(game, "state") != "WAITING")
        {
            bench.Wait(8);
            continue;
        }
        const TResult<TMatch3Board> board = TMatch3Board::FromRows(Rows(game));
        if (!board)
            return game;
        const std::vector<TMatch3Coord> swap = BestSwap(board.Value(), Wanted(game));
        if (swap.empty())
        {
            bench.Wait(8);
            continue;
        }
        bench.Do(CellId(swap[0]));
        bench.Wait(8);
        bench.Do(CellId(swap[1]));
        bench.Wait(8);
    }
    return "";
}

struct TCardSeen
{
    int n = 0;
    int id = 0;
    std::string face;
    bool leaving = false;
};

std::vector<TCardSeen> Cards(const std::string& game)
{
    std::vector<TCardSeen> cards;
    const std::regex card("\\{\"n\": ([0-9]+), \"id\": ([0-9]+), \"face\": \"(up|down)\", \"leaving\": (true|false)");
    for (auto it = std::sregex_iterator(game.begin(), game.end(), card); it != std::sregex_iterator(); ++it)
        cards.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), (*it)[3], (*it)[4] == "true"});
    return cards;
}

// Plays the open match-them-up game pair by pair until its end banner shows; answers the state at the banner.
std::string PlayMemory(TBench& bench)
{
    for (int step = 0; step < 3000; ++step)
    {
        const std::string game = MiniGame(bench.State());
        if (game.empty() || !Text(game, "banner").empty())
            return game;
        if (Text(game, "phase") != "playing" || Text(game, "state") != "NO_CARDS")
        {
            bench.Wait(8);
            continue;
        }
        std::map<int, std::vector<int>> byId;
        for (const TCardSeen& card : Cards(game))
            if (!card.leaving && card.face == "down")
                byId[card.id].push_back(card.n);
        if (byId.empty())
        {
            bench.Wait(8);
            continue;
        }
        const std::vector<int>& pair = byId.begin()->second;
        bench.Do("press card_" + std::to_string(pair[0]));
        bench.Wait(4);
        bench.Do("press card_" + std::to_string(pair.size() > 1 ? pair[1] : pair[0]));
        bench.Wait(8);
    }
    return "";
}

// Waits until no game shows; answers the last state.
std::string WaitClosed(TBench& bench)
{
    std::string state;
    for (int step = 0; step < 200; ++step)
    {
        state = bench.State();
        if (MiniGame(state).empty())
            break;
        bench.Wait(20);
    }
    return state;
}
} // namespace

TEST(MiniGameScript, Match3IsPlayedToItsEndAndItsPointsReachTheScore)
{
    TTempFolder folder;
    TBench bench(folder, "--minigame match3 --seed 5");
    bench.WaitPlaying();
    const std::string end = PlayMatch3(bench);
    ASSERT_FALSE(end.empty());
    EXPECT_EQ(Text(end, "kind"), "match3") << end;
    EXPECT_EQ(Text(end, "banner"), "welldone") << end;
    for (const auto& [kind, amount] : Wanted(end))
        EXPECT_EQ(amount, 0) << kind;
    const long long points = Number(end, "points");
    EXPECT_GE(points, 3 * 10 + 3 * 50) << end;
    const std::string closed = WaitClosed(bench);
    EXPECT_EQ(Number(closed, "score"), points) << closed;
    EXPECT_EQ(closed.find("\"id\": \"skip\""), std::string::npos) << "no SKIP button while no game shows";
    EXPECT_EQ(bench.Quit(), 0);
}

TEST(MiniGameScript, MatchThemUpIsWonPairByPairForSixHundredPoints)
{
    TTempFolder folder;
    TBench bench(folder, "--minigame memory --seed 11");
    bench.WaitPlaying();
    const std::string end = PlayMemory(bench);
    ASSERT_FALSE(end.empty());
    EXPECT_EQ(Text(end, "kind"), "memory") << end;
    EXPECT_EQ(Text(end, "banner"), "welldone") << end;
    EXPECT_EQ(Number(end, "points"), 600) << end;
    EXPECT_TRUE(Cards(end).empty()) << end;
    EXPECT_EQ(Number(WaitClosed(bench), "score"), 600);
    EXPECT_EQ(bench.Quit(), 0);
}

TEST(MiniGameScript, SkipIsRefusedDuringTheStartBannerAndClosesTheGameAfterIt)
{
    TTempFolder folder;
    TBench bench(folder, "--minigame memory --seed 3");
    bench.WaitPlaying();
    bench.Do("press skip");
    WaitClosed(bench);
    // Opened again by its hot key, the game starts with its banner.
    bench.Do("key W");
    bench.Wait(4);
    ASSERT_EQ(Text(MiniGame(bench.State()), "phase"), "intro");
    bench.Do("press skip");
    bench.Wait(300); // past the start banner: the click must not have been kept for later
    EXPECT_EQ(Text(MiniGame(bench.State()), "phase"), "playing");
    bench.Do("press skip");
    bench.Wait(100);
    EXPECT_TRUE(MiniGame(bench.State()).empty());
    EXPECT_EQ(bench.Quit(), 0);
}

TEST(MiniGameScript, HotKeysOpenAGameOnlyWhenNoneShowsAndEndTheOpenOneAsALoss)
{
    TTempFolder folder;
    TBench bench(folder, "--minigame match3 --seed 9");
    bench.WaitPlaying();
    ASSERT_EQ(Text(MiniGame(bench.State()), "kind"), "match3");
    // W belongs to match-them-up: it does not open over the match-3 game.
    bench.Do("key W");
    bench.Wait(40);
    std::string state = bench.State();
    EXPECT_EQ(Number(state, "opened"), 1) << state;
    EXPECT_EQ(Text(MiniGame(state), "kind"), "match3");
    // Q, match-3's own key, ends it as a loss.
    bench.Do("key Q");
    bench.Wait(4);
    EXPECT_EQ(Text(MiniGame(bench.State()), "banner"), "finish");
    WaitClosed(bench);
    // With nothing showing, W opens match-them-up.
    bench.Do("key W");
    bench.Wait(4);
    state = bench.State();
    EXPECT_EQ(Text(MiniGame(state), "kind"), "memory") << state;
    EXPECT_EQ(Number(state, "opened"), 2) << state;
    EXPECT_EQ(bench.Quit(), 0);
}

// In a round, a mini-game card drawn from the stock opens its game over the table; the game's points join the round's score, and play goes on where it stopped.
TEST(MiniGameScript, ACardDrawnInARoundOpensItsGameAndPlayGoesOnAfterIt)
{
    TTempFolder folder;
    // With four states bought, this deal of ohio-3 has a match-3 card third from the top of the stock.
    TBench bench(folder, "--play ohio-3 --states 4 --seed 4");
    bench.Do("settle 3000");
    const long long before = Number(bench.State(), "score");
    for (int draw = 0; draw < 3; ++draw)
    {
        bench.Do("click 496 730"); // the top of the stock
        bench.Wait(100);
    }
    std::string state = bench.State();
    // The card shows on the discard pile a moment before its game opens.
    for (int step = 0; step < 20 && MiniGame(state).empty(); ++step)
    {
        bench.Wait(20);
        state = bench.State();
    }
    EXPECT_EQ(Text(state, "phase"), "minigame") << state;
    ASSERT_EQ(Text(MiniGame(state), "kind"), "match3") << state;
    bench.WaitPlaying();
    const std::string end = PlayMatch3(bench);
    ASSERT_FALSE(end.empty());
    const long long points = Number(end, "points");
    EXPECT_GT(points, 0) << end;
    state = WaitClosed(bench);
    ASSERT_TRUE(MiniGame(state).empty()) << state;
    EXPECT_EQ(Text(state, "phase"), "playing") << state;
    EXPECT_EQ(Number(state, "score"), before + points) << state;
    // The round goes on: the stock still draws.
    const std::string stock = state.substr(state.find("\"stock\""), state.find("\"discard\"") - state.find("\"stock\""));
    bench.Do("click 496 730");
    bench.Do("settle 3000");
    const std::string after = bench.State();
    EXPECT_LT(after.substr(after.find("\"stock\""), after.find("\"discard\"") - after.find("\"stock\"")).size(),
              stock.size());
    EXPECT_EQ(bench.Quit(), 0);
}

namespace
{
// The burger's button for a food of its order.
std::string BurgerButton(const std::string& food)
{
    static const std::map<std::string, std::string> buttons = {
        {"topbun", "btTopBun"},       {"burger", "btBurger"},   {"cheese", "btCheese"}, {"ketchup", "btKetchup"},
        {"bottombun", "btBottomBun"}, {"lettuce", "btLettuce"}, {"slicedOnions", "btOnion"}, {"tomato", "btTomato"}};
    const auto found = buttons.find(food);
    return found == buttons.end() ? std::string() : found->second;
}

// Builds and serves burgers until the end banner shows; answers the state at the banner.
std::string PlayBurger(TBench& bench)
{
    for (int step = 0; step < 3000; ++step)
    {
        const std::string game = MiniGame(bench.State());
        if (game.empty() || !Text(game, "banner").empty())
            return game;
        const std::string state = Text(game, "state");
        if (Text(game, "phase") != "playing" || (state != "START" && state != "COMPLETE" && state != "SHOW_BURGER"))
        {
            bench.Wait(8);
            continue;
        }
        const std::string expected = Text(game, "expected");
        bench.Do(state == "COMPLETE" || expected.empty() ? "press bell" : "press " + BurgerButton(expected));
        bench.Wait(30);
    }
    return "";
}
} // namespace

// The developer's hot keys open each game over a round (for the throw-away player of --play only when the
// developer name is set to its name); each is played to its end and the table's score takes its points.
TEST(MiniGameScript, EachGameOpensOverARoundByItsHotKeyAndItsPointsReachTheRound)
{
    setenv("SAUCELARK_DEVELOPER_NAME", "Guest", 1);
    TTempFolder folder;
    TBench bench(folder, "--play tennessee-1 --seed 3");
    unsetenv("SAUCELARK_DEVELOPER_NAME");
    bench.Do("settle 3000");
    struct TCase
    {
        const char* key;
        const char* kind;
        std::string (*play)(TBench&);
    };
    const TCase cases[] = {{"W", "memory", PlayMemory},
                           {"Q", "match3", PlayMatch3},
                           {"R", "burger", PlayBurger},
                           {"E", "pipes", nullptr}}; // the pipes run until the water stops
    for (const TCase& c : cases)
    {
        const long long before = Number(bench.State(), "score");
        bench.Do(std::string("key ") + c.key);
        bench.Wait(4);
        std::string state = bench.State();
        ASSERT_EQ(Text(MiniGame(state), "kind"), c.kind) << state;
        EXPECT_EQ(Text(state, "phase"), "minigame");
        bench.WaitPlaying();
        const std::string end = c.play ? c.play(bench) : MiniGame(bench.State());
        state = WaitClosed(bench);
        for (int step = 0; step < 100 && !MiniGame(state).empty(); ++step)
        {
            bench.Wait(200);
            state = WaitClosed(bench);
        }
        ASSERT_TRUE(MiniGame(state).empty()) << c.kind << " never ended";
        EXPECT_EQ(Text(state, "phase"), "playing") << c.kind;
        const long long points = Number(state, "score") - before;
        if (c.play)
        {
            EXPECT_GT(points, 0) << c.kind << ": " << end;
        }
        EXPECT_GE(points, 0) << c.kind;
    }
    EXPECT_EQ(bench.Quit(), 0);
}

// With the tutorial on, a mini-game opens its own page over itself once its start banner is gone: the game waits
// under the page, OK closes it and the game plays on to its end. The pages of the table are closed on the way.
TEST(MiniGameScript, AMiniGamesTutorialPageShowsOverItAndOkLetsItPlayOn)
{
    TTempFolder folder;
    TBench bench(folder, "--play ohio-3 --states 4 --seed 4 --tutorial");
    const auto closeTablePages = [&bench] {
        for (int step = 0; step < 10; ++step)
        {
            const std::string state = bench.State();
            if (!MiniGame(state).empty() || state.find("\"tutorial\": {\"page\"") == std::string::npos)
                return;
            bench.Do("press ok");
            bench.Do("settle 3000");
        }
    };
    bench.Do("settle 3000");
    closeTablePages();
    for (int draw = 0; draw < 3; ++draw)
    {
        bench.Do("click 496 730"); // the top of the stock
        bench.Wait(100);
        closeTablePages();
    }
    std::string state = bench.State();
    for (int step = 0; step < 100 && state.find("\"page\": 22") == std::string::npos; ++step)
    {
        bench.Wait(20);
        state = bench.State();
    }
    ASSERT_EQ(Text(MiniGame(state), "kind"), "match3") << state;
    EXPECT_NE(state.find("\"tutorial\": {\"page\": 22"), std::string::npos) << state;
    EXPECT_EQ(Text(state, "phase"), "paused") << state;
    // The page takes the clicks: its OK is the only button, and the game's clock stands still under it.
    EXPECT_NE(state.find("\"buttons\": [{\"id\": \"ok\""), std::string::npos) << state;
    EXPECT_EQ(state.find("\"id\": \"skip\""), std::string::npos) << state;
    const long long seconds = Number(MiniGame(state), "seconds");
    bench.Wait(400);
    EXPECT_EQ(Number(MiniGame(bench.State()), "seconds"), seconds);
    bench.Do("screenshot " + folder.Root() + "page22.png");
    bench.Do("press ok");
    // The page slides away (a playing mini-game never settles: its clock runs).
    for (int step = 0; step < 20 && state.find("\"tutorial\": null") == std::string::npos; ++step)
    {
        bench.Wait(10);
        state = bench.State();
    }
    EXPECT_NE(state.find("\"tutorial\": null"), std::string::npos) << state;
    EXPECT_EQ(Text(state, "phase"), "minigame") << state;
    const std::string end = PlayMatch3(bench);
    ASSERT_FALSE(end.empty());
    EXPECT_GT(Number(end, "points"), 0) << end;
    state = WaitClosed(bench);
    EXPECT_EQ(Text(state, "phase"), "playing") << state;
    EXPECT_EQ(bench.Quit(), 0);
}
