#include "app/GalleryScript.h"
#include "app/LiveGame.h"
#include "framework/resources/ImageLoading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>

// Headless rounds with the in-game menu: Escape and the MENU button open it over a paused table, Resume closes it,
// and the options it opens change the cards on the table at once.
namespace
{
// A --play round driven live: each state is read back as soon as it is written.
class TMenuRound
{
public:
    TMenuRound(const TTempFolder& folder, const std::string& options)
        : game(folder, options), folder(folder), statePath(folder.Root() + "state.json")
    {
    }

    std::string State()
    {
        game.Send("state " + statePath);
        return TTempFolder::Read(statePath);
    }
    // Runs a command that must be answered "ok".
    void Do(const std::string& command) { EXPECT_GE(game.Do(command), 0) << command; }
    std::string Screenshot(const std::string& name)
    {
        const std::string path = folder.Root() + name + ".png";
        Do("screenshot " + path);
        return path;
    }
    int Quit() { return game.Quit(); }

private:
    TLiveGame game;
    const TTempFolder& folder;
    std::string statePath;
};

// Where the top card of a pile lies: the last card's "x" and "y" in the play state's list of that pile.
std::pair<int, int> TopCardOf(const std::string& state, const std::string& pile)
{
    const size_t start = state.find("\"" + pile + "\": [");
    if (start == std::string::npos)
        return {-1, -1};
    const std::string list = state.substr(start, state.find(']', start) - start);
    std::pair<int, int> place{-1, -1};
    const std::regex spot("\"x\": (-?[0-9.]+), \"y\": (-?[0-9.]+)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), spot); it != std::sregex_iterator(); ++it)
        place = {static_cast<int>(std::stod((*it)[1])), static_cast<int>(std::stod((*it)[2]))};
    return place;
}

// The share of pixels in a card-sized box (90 x 130) around a point that differ between two pictures.
double ShareChanged(const TPixels& before, const TPixels& after, std::pair<int, int> centre)
{
    int changed = 0;
    int counted = 0;
    for (int y = centre.second - 65; y < centre.second + 65; ++y)
        for (int x = centre.first - 45; x < centre.first + 45; ++x)
        {
            if (x < 0 || y < 0 || x >= before.width || y >= before.height)
                continue;
            const std::uint8_t* a = before.Row(y) + x * 4;
            const std::uint8_t* b = after.Row(y) + x * 4;
            ++counted;
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30)
                ++changed;
        }
    return counted == 0 ? 0 : static_cast<double>(changed) / counted;
}
} // namespace

TEST(GameMenuRun, EscapeAndMenuPauseTheRoundAndNewCardDesignsReachTheTableAtOnce)
{
    TTempFolder folder;
    TMenuRound round(folder, "--play tennessee-2 --seed 5");
    round.Do("settle 3000");
    const std::string playing = round.State();
    ASSERT_EQ(StateField(playing, "phase"), "playing") << playing;
    const std::string before = round.Screenshot("before");

    round.Do("key Escape");
    round.Do("settle 300");
    const std::string menu = round.State();
    EXPECT_EQ(StateField(menu, "name"), "game") << menu;
    EXPECT_EQ(StateField(menu, "phase"), "menu") << menu;
    EXPECT_EQ(StateField(menu, "canClick"), "false") << menu;
    EXPECT_EQ(StateField(menu, "gameMenu.active"), "true") << menu;
    EXPECT_EQ(StateField(menu, "buttons"), "resume, options, help, achievements, map, quit") << menu;
    round.Screenshot("menu");
    // The table waits under the menu: the round's clock stands still.
    round.Do("at " + std::to_string(std::stoll(StateField(menu, "tick")) + 100));
    EXPECT_EQ(StateField(round.State(), "phase"), "menu");

    round.Do("press resume");
    round.Do("settle 300");
    const std::string resumed = round.State();
    EXPECT_EQ(StateField(resumed, "phase"), "playing") << resumed;
    EXPECT_EQ(StateField(resumed, "gameMenu.active"), "false") << resumed;

    round.Do("press menu");
    round.Do("settle 300");
    EXPECT_EQ(StateField(round.State(), "phase"), "menu");
    round.Do("press options");
    round.Do("settle 300");
    const std::string options = round.State();
    EXPECT_EQ(StateField(options, "gameMenu.dialog"), "options") << options;
    EXPECT_EQ(StateField(options, "options.front"), "1") << options;
    round.Screenshot("options");
    round.Do("press front2");
    round.Do("press back3");
    round.Do("press ok");
    round.Do("settle 300");
    EXPECT_EQ(StateField(round.State(), "gameMenu.dialog"), "");
    round.Do("press resume");
    round.Do("settle 300");
    const std::string after = round.State();
    EXPECT_EQ(StateField(after, "phase"), "playing") << after;
    const std::string afterShot = round.Screenshot("after");
    ASSERT_EQ(round.Quit(), 0);

    const TResult<TPixels> first = DecodeImageFile(before);
    const TResult<TPixels> second = DecodeImageFile(afterShot);
    ASSERT_TRUE(first.Ok() && second.Ok());
    // The face-up card on the discard pile and the back of the stock's top card show the new designs; the cloth
    // around them does not change.
    EXPECT_GT(ShareChanged(*first, *second, TopCardOf(after, "discard")), 0.05);
    EXPECT_GT(ShareChanged(*first, *second, TopCardOf(after, "stock")), 0.5);
    EXPECT_LT(ShareChanged(*first, *second, {60, 540}), 0.01);
    // A --play player is thrown away: no profile was saved.
    const std::filesystem::path profiles = folder.Root() + "home/profiles";
    EXPECT_TRUE(!std::filesystem::exists(profiles) || std::filesystem::is_empty(profiles));
}

// The menu opens only over a resting table, not while a drawn card flies; Map leads to the map after its warning;
// a quick-play round has no way to the map, and Help and Achievements open their panels.
TEST(GameMenuRun, EscapeDuringAFlightIsIgnoredMapAsksFirstAndQuickPlayHasNoMap)
{
    {
        TTempFolder folder;
        TMenuRound round(folder, "--play tennessee-1 --seed 3");
        round.Do("settle 3000");
        const auto [stockX, stockY] = TopCardOf(round.State(), "stock");
        round.Do("click " + std::to_string(stockX) + " " + std::to_string(stockY));
        round.Do("key Escape");
        round.Do("settle 3000");
        const std::string state = round.State();
        EXPECT_EQ(StateField(state, "name"), "game") << state;
        EXPECT_EQ(StateField(state, "phase"), "playing") << state;
        EXPECT_EQ(StateField(state, "gameMenu.active"), "false") << state;
        // Map asks first: No keeps the menu open, Yes leaves for the map.
        round.Do("key Escape");
        round.Do("settle 300");
        round.Do("press map");
        round.Do("settle 300");
        const std::string warning = round.State();
        EXPECT_EQ(StateField(warning, "gameMenu.dialog"), "confirm") << warning;
        EXPECT_EQ(StateField(warning, "buttons"), "yes, no") << warning;
        round.Do("press no");
        round.Do("settle 300");
        const std::string kept = round.State();
        EXPECT_EQ(StateField(kept, "phase"), "menu") << kept;
        EXPECT_EQ(StateField(kept, "gameMenu.dialog"), "") << kept;
        round.Do("press map");
        round.Do("settle 300");
        round.Do("press yes");
        round.Do("at " + std::to_string(std::stoll(StateField(kept, "tick")) + 400));
        EXPECT_EQ(StateField(round.State(), "name"), "levelselect");
        ASSERT_EQ(round.Quit(), 0);
    }
    TTempFolder folder;
    TMenuRound round(folder, "--quick 1 --seed 3");
    round.Do("settle 3000");
    round.Do("key Escape");
    round.Do("settle 300");
    const std::string state = round.State();
    EXPECT_EQ(StateField(state, "phase"), "menu") << state;
    EXPECT_EQ(StateField(state, "buttons"), "resume, options, help, achievements, quit") << state;
    round.Do("press help");
    round.Do("settle 300");
    const std::string help = round.State();
    EXPECT_EQ(StateField(help, "gameMenu.dialog"), "help") << help;
    EXPECT_EQ(StateField(help, "buttons"), "ok") << help;
    round.Screenshot("help");
    round.Do("press ok");
    round.Do("settle 300");
    round.Do("press achievements");
    round.Do("settle 300");
    const std::string achievements = round.State();
    EXPECT_EQ(StateField(achievements, "gameMenu.dialog"), "achievements") << achievements;
    round.Screenshot("achievements");
    ASSERT_EQ(round.Quit(), 0);
}
