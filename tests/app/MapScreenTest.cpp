#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

namespace
{
// The text of a string field of the state output ("" when absent).
std::string Field(const std::string& state, const std::string& key)
{
    const std::regex pattern("\"" + key + "\": \"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(state, match, pattern) ? match[1].str() : std::string();
}

std::string NumberField(const std::string& state, const std::string& key)
{
    const std::regex pattern("\"" + key + "\": (-?[0-9]+)");
    std::smatch match;
    return std::regex_search(state, match, pattern) ? match[1].str() : std::string();
}

struct TMarkerEntry
{
    std::string status;
    int x = 0;
    int y = 0;
};

// "<id>|<name>|<status>|<x>|<y>" entries separated by ";".
TMarkerEntry MarkerOf(const std::string& state, const std::string& id)
{
    std::stringstream entries(Field(state, "map.markers"));
    std::string entry;
    while (std::getline(entries, entry, ';'))
    {
        std::stringstream parts(entry);
        std::string part[5];
        for (std::string& field : part)
            std::getline(parts, field, '|');
        if (part[0] == id)
            return {part[2], std::stoi(part[3]), std::stoi(part[4])};
    }
    return {};
}

// Runs the map for a throw-away player; the script's "STATE" stands for the state file. Answers the last state.
std::string RunMap(const std::string& script, const std::string& player)
{
    TTempFolder folder;
    std::string text = std::regex_replace(script, std::regex("STATE"), folder.Root() + "state.json");
    const TGameRun run = TGameRun::Start(folder, text, "--screen map " + player);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return TTempFolder::Read(folder.Root() + "state.json");
}

// A fresh player is greeted by the guide first: his bubble's OK, then he goes and the map glides on; the script
// then runs from tick 600 on.
const std::string Greeted = "settle 3000\npress ok\nsettle 3000\n";
constexpr int AfterGreeting = 600;

std::string ClickAt(const TMarkerEntry& marker, int tick)
{
    const std::string at = std::to_string(marker.x) + " " + std::to_string(marker.y);
    return "at " + std::to_string(tick) + "\nmove " + at + "\nat " + std::to_string(tick + 20) + "\nclick " + at +
           "\n";
}
} // namespace

// A fresh player sees the first two states on offer, only the free one unlockable; unlocking it leads straight to
// its rounds, and choosing round 1 stores the choice for the play screen.
TEST(MapScreen, AFreshPlayerUnlocksTheFirstStateAndChoosesItsFirstRound)
{
    const int t = AfterGreeting;
    const std::string settled = RunMap(Greeted + "at " + std::to_string(t + 400) + "\nstate STATE\nquit\n", "");
    EXPECT_EQ(Field(settled, "map.unlocked"), "");
    EXPECT_EQ(Field(settled, "map.offered"), "1 2");
    EXPECT_EQ(Field(settled, "map.panel"), "none");
    const TMarkerEntry tennessee = MarkerOf(settled, "1");
    EXPECT_EQ(tennessee.status, "canunlock");
    EXPECT_EQ(MarkerOf(settled, "2").status, "locked") << "Kentucky needs 8 stars";
    EXPECT_EQ(MarkerOf(settled, "30").status, "locked");
    // The map glided from its middle to the two offered states, which now lie near the screen's middle.
    EXPECT_NEAR(tennessee.x, 512, 100);
    EXPECT_NEAR(tennessee.y, 384, 100);

    const std::string unlocking =
        RunMap(Greeted + ClickAt(tennessee, t + 400) + "at " + std::to_string(t + 480) + "\nstate STATE\nquit\n", "");
    EXPECT_EQ(Field(unlocking, "map.panel"), "unlock 1");
    // UNLOCK, then round 1 (the buttons' middles in unlockDialog.xml and roundSelectDialog.xml).
    const std::string chosen = RunMap(Greeted + ClickAt(tennessee, t + 400) + ClickAt({"", 392, 514}, t + 480) +
                                          "at " + std::to_string(t + 560) + "\nstate STATE\n" +
                                          ClickAt({"", 352, 389}, t + 580) + "at " + std::to_string(t + 660) +
                                          "\nstate STATE\nquit\n",
                                      "");
    EXPECT_EQ(Field(chosen, "map.unlocked"), "1");
    EXPECT_EQ(Field(chosen, "map.offered"), "2 3 1");
    EXPECT_EQ(Field(chosen, "map.chosen"), "1-1");
    EXPECT_EQ(NumberField(chosen, "map.state"), "1");
    EXPECT_EQ(NumberField(chosen, "map.round"), "1");
    EXPECT_EQ(MarkerOf(chosen, "1").status, "unlocked");
}

// UNLOCK without enough stars does nothing, and a round not yet open cannot be chosen.
TEST(MapScreen, LockedChoicesDoNotReactToClicks)
{
    const std::string settled = RunMap("at 300\nstate STATE\nquit\n", "--states 1 --cash 500");
    EXPECT_EQ(NumberField(settled, "map.cash"), "500");
    EXPECT_EQ(Field(settled, "map.offered"), "2 3 1");
    const TMarkerEntry kentucky = MarkerOf(settled, "2");
    const TMarkerEntry tennessee = MarkerOf(settled, "1");
    EXPECT_EQ(tennessee.status, "unlocked");

    const std::string refused =
        RunMap(ClickAt(kentucky, 300) + ClickAt({"", 392, 514}, 380) + "at 460\nstate STATE\nquit\n", "--states 1");
    EXPECT_EQ(Field(refused, "map.panel"), "unlock 2");
    EXPECT_EQ(Field(refused, "map.unlocked"), "1");

    // Round 2 of Tennessee is not open yet; round 1 always is.
    const std::string rounds = RunMap(ClickAt(tennessee, 300) + ClickAt({"", 432, 389}, 380) +
                                          "at 460\nstate STATE\nquit\n",
                                      "--states 1");
    EXPECT_EQ(Field(rounds, "map.panel"), "round 1");
    EXPECT_EQ(Field(rounds, "map.chosen"), "");

    // With no state unlocked SHOP is disabled and the map stays.
    const std::string noShop = RunMap(Greeted + ClickAt({"", 894, 730}, AfterGreeting + 300) + "at " +
                                          std::to_string(AfterGreeting + 600) + "\nstate STATE\nquit\n",
                                      "--cash 9000");
    EXPECT_EQ(Field(noShop, "name"), "levelselect");
}
