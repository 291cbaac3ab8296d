/*
 * Runs the game from a timed input script and checks the store screen through the JSON state the
 * run writes out. The two purchase tests share one path: RunStore starts a run with given state
 * and cash options, and Field picks single values out of the text that comes back. The round trip
 * between map and store needs three snapshots from one run, so that test starts the game itself.
 */
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{
// Reads one value as text, whether it was written as a quoted string or as an integer. A missing
// key and an empty string both come back as "".
std::string Field(const std::string& state, const std::string& key)
{
    const std::regex pattern("\"" + key + "\": (\"[^\"]*\"|-?[0-9]+)");
    std::smatch match;
    if (!std::regex_search(state, match, pattern))
        return {};
    const std::string value = match[1].str();
    // The pattern guarantees at least one character, so front() is valid here. A quoted "none" has
    // six characters, and substr(1, 4) drops the quotes.
    return value.front() == '"' ? value.substr(1, value.size() - 2) : value;
}

// Runs the store for a throw-away player and answers the state written at the end of the script.
std::string RunStore(const std::string& script, const std::string& player)
{
    TTempFolder folder;
    // The match is case-sensitive, so in "state STATE" the command word stays and only the
    // placeholder becomes the path.
    const std::string text = std::regex_replace(script, std::regex("STATE"), folder.Root() + "state.json");
    const TGameRun run = TGameRun::Start(folder, text, "--screen store " + player);
    // ASSERT_EQ cannot be used in a function that returns a value, so a failed run is recorded and
    // the read still follows.
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return TTempFolder::Read(folder.Root() + "state.json");
}

// The second item of the grid (the mixer, 2,500), then Buy (the buttons' middles in buyDialog.xml).
const std::string BuyTheMixer = "at 200\nmove 400 280\nat 220\nclick 400 280\n"
                                "at 280\nmove 392 534\nat 300\nclick 392 534\n"
                                "at 360\nstate STATE\nquit\n";
} // namespace

TEST(StoreScreen, ItemsOpenWithUnlockedStatesAndABuyTakesTheCash)
{
    const std::string fresh = RunStore("at 200\nstate STATE\nquit\n", "--states 2 --cash 2500");
    EXPECT_EQ(Field(fresh, "store.cash"), "2500");
    // The first 65 characters are exactly three entries with their separators: 25 + 21 + 19. Later
    // items are not compared.
    EXPECT_EQ(Field(fresh, "store.items").substr(0, 65),
              "MENUBOARD|1500|available;MIXER|2500|available;CLEAVER|4000|locked");

    // Exactly enough cash buys it; the item then shows as sold out.
    const std::string bought = RunStore(BuyTheMixer, "--states 2 --cash 2500");
    EXPECT_EQ(Field(bought, "store.cash"), "0");
    EXPECT_NE(Field(bought, "store.items").find("MIXER|2500|soldout"), std::string::npos) << bought;
    EXPECT_EQ(Field(bought, "store.panel"), "none");
}

TEST(StoreScreen, BuyDoesNotReactWithoutTheCashOrForALockedItem)
{
    // One short of the mixer's price of 2500.
    const std::string poor = RunStore(BuyTheMixer, "--states 2 --cash 2499");
    EXPECT_EQ(Field(poor, "store.cash"), "2499");
    EXPECT_EQ(Field(poor, "store.panel"), "MIXER") << "the panel stays open, Buy is disabled";
    EXPECT_NE(Field(poor, "store.items").find("MIXER|2500|available"), std::string::npos);

    // 9000 would cover the price, so only the lock can stop this purchase.
    const std::string locked = RunStore(BuyTheMixer, "--states 1 --cash 9000");
    EXPECT_EQ(Field(locked, "store.cash"), "9000");
    EXPECT_EQ(Field(locked, "store.panel"), "none") << "a locked item opens nothing";
}

// SHOP on the map opens the store, and BACK returns to the map just as it was left.
TEST(StoreScreen, ReturnsToTheMapItCameFromUnchanged)
{
    TTempFolder folder;
    // The first snapshot is requested before the pointer moves, so it holds the map as it was
    // before SHOP was clicked.
    const std::string script = "at 300\nstate " + folder.Root() + "before.json\nmove 894 730\nat 320\nclick 894 730\n"
                               "at 700\nstate " + folder.Root() + "store.json\nmove 130 730\nat 740\nclick 130 730\n"
                               "at 1100\nstate " + folder.Root() + "after.json\nquit\n";
    const TGameRun run = TGameRun::Start(folder, script, "--screen map --states 2 --cash 3000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string before = TTempFolder::Read(folder.Root() + "before.json");
    const std::string store = TTempFolder::Read(folder.Root() + "store.json");
    const std::string after = TTempFolder::Read(folder.Root() + "after.json");
    EXPECT_EQ(Field(store, "name"), "store");
    EXPECT_EQ(Field(store, "store.cash"), "3000");
    EXPECT_EQ(Field(after, "name"), "levelselect");
    EXPECT_EQ(Field(after, "map.offsetX"), Field(before, "map.offsetX"));
    EXPECT_EQ(Field(after, "map.offsetY"), Field(before, "map.offsetY"));
}
