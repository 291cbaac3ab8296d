#include "app/GameRun.h"
#include "framework/core/Random.h"
#include "framework/resources/ImageLoading.h"
#include "game/minigames/PipeLevel.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

// Fix the pipes and assemble the burger, each played to its end by a script through the real game, headless and
// from a seed; the state files are read back and checked against the rules.

namespace
{
// A value of the mini-game's own object in the state file (the host screen has fields of the same names).
std::string Field(const std::string& whole, const std::string& key)
{
    const size_t start = whole.find("\"minigame\"");
    const std::string json = start == std::string::npos ? std::string() : whole.substr(start);
    const std::regex pattern("\"" + key + "\": (\"[^\"]*\"|-?[0-9]+|true|false)");
    std::smatch match;
    if (!std::regex_search(json, match, pattern))
        return {};
    std::string value = match[1];
    if (!value.empty() && value.front() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

int IntField(const std::string& json, const std::string& key)
{
    const std::string value = Field(json, key);
    return value.empty() ? -1 : std::stoi(value);
}

// The quoted strings of an array field, in order.
std::vector<std::string> StringArray(const std::string& json, const std::string& key)
{
    std::vector<std::string> items;
    const size_t start = json.find("\"" + key + "\": [");
    if (start == std::string::npos)
        return items;
    const size_t end = json.find(']', start);
    const std::string body = json.substr(start, end - start);
    const std::regex item("\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(body.begin() + static_cast<long>(key.size()) + 2, body.end(), item);
         it != std::sregex_iterator(); ++it)
        items.push_back((*it)[1]);
    return items;
}

// The "food" of each entry of an array of objects.
std::vector<std::string> Foods(const std::string& json, const std::string& key)
{
    std::vector<std::string> foods;
    const size_t start = json.find("\"" + key + "\": [");
    if (start == std::string::npos)
        return foods;
    const size_t end = json.find("]", start);
    const std::string body = json.substr(start, end - start);
    const std::regex food("\"food\": \"([^\"]*)\"");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), food); it != std::sregex_iterator(); ++it)
        foods.push_back((*it)[1]);
    return foods;
}

std::string ButtonOf(const std::string& food)
{
    static const std::vector<std::pair<std::string, std::string>> buttons = {
        {"topbun", "btTopBun"},   {"burger", "btBurger"},       {"cheese", "btCheese"}, {"ketchup", "btKetchup"},
        {"bottombun", "btBottomBun"}, {"lettuce", "btLettuce"}, {"slicedOnions", "btOnion"}, {"tomato", "btTomato"}};
    for (const auto& [name, button] : buttons)
        if (name == food)
            return button;
    return {};
}

std::string StatePath(const TTempFolder& folder, int tick)
{
    return folder.Root() + "state" + std::to_string(tick) + ".json";
}
} // namespace

// Pipes: four pipes dropped down the column beside the start pipe and one replaced, then the clock runs out, the
// water follows whatever route was built and the game ends with a leak or at the end pipe; the points are those
// the rules give for the same grid.
TEST(MiniGamePipes, PlaysToItsEndFromASeed)
{
    TTempFolder folder;
    std::string script = "at 400\nstate " + StatePath(folder, 400) + "\nscreenshot " + folder.Root() +
                         "pipes_start.png\n";
    int tick = 420;
    for (const char* cell : {"cell_1_0", "cell_1_1", "cell_1_2", "cell_1_3", "cell_2_1", "cell_1_1"})
    {
        // Around the last press, which replaces a pipe, the clock is read just before and just after.
        if (tick == 820)
            script += "at 818\nstate " + StatePath(folder, 818) + "\n";
        script += "at " + std::to_string(tick) + "\npress " + cell + "\n";
        if (tick == 820)
            script += "at 822\nstate " + StatePath(folder, 822) + "\n";
        tick += 80;
    }
    script += "at 1000\nstate " + StatePath(folder, 1000) + "\nscreenshot " + folder.Root() + "pipes_built.png\n";
    std::vector<int> ticks;
    for (int t = 3400; t <= 12000; t += 100)
    {
        ticks.push_back(t);
        script += "at " + std::to_string(t) + "\nstate " + StatePath(folder, t) + "\n";
        if (t == 5000)
            script += "screenshot " + folder.Root() + "pipes_water.png\n";
    }
    script += "quit\n";
    const TGameRun run = TGameRun::Start(folder, script, "--seed 5 --minigame pipes");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::string first = TTempFolder::Read(StatePath(folder, 400));
    EXPECT_EQ(Field(first, "kind"), "pipes") << first;
    EXPECT_EQ(Field(first, "phase"), "playing") << first;
    EXPECT_EQ(Field(first, "state"), "START") << first;
    const std::vector<std::string> startGrid = StringArray(first, "grid");
    ASSERT_EQ(startGrid.size(), 4u) << first;

    const std::string built = TTempFolder::Read(StatePath(folder, 1000));
    const std::vector<std::string> grid = StringArray(built, "grid");
    ASSERT_EQ(grid.size(), 4u) << built;
    for (int row = 0; row < 4; ++row)
        EXPECT_NE(grid[static_cast<size_t>(row)][1], '.') << "column 1 was filled: " << built;
    EXPECT_NE(grid[1][2], '.') << built;
    // Replacing a dry pipe while building costs a second of the clock.
    const std::string beforeReplace = TTempFolder::Read(StatePath(folder, 818));
    const std::string afterReplace = TTempFolder::Read(StatePath(folder, 822));
    EXPECT_EQ(IntField(beforeReplace, "clockSeconds") - IntField(afterReplace, "clockSeconds"), 1)
        << beforeReplace << "\n" << afterReplace;

    // The same grid played by the rules alone gives the outcome and the points to expect.
    TRandom random(1);
    TPipeLevel expected = TPipeLevel::FromRows(grid, random, 0);
    for (int i = 0; i < 100000 && !expected.IsOver(); ++i)
        expected.Update(TPipeLevel::TICK_MS);
    ASSERT_TRUE(expected.IsOver());
    const std::string outcome = expected.State() == TPipeState::Win ? "WIN" : "LOSE";

    std::string ended;
    bool closed = false;
    for (int t : ticks)
    {
        const std::string state = TTempFolder::Read(StatePath(folder, t));
        if (state.find("\"minigame\"") == std::string::npos)
        {
            closed = !ended.empty();
            break;
        }
        if (Field(state, "state") == outcome)
            ended = state;
    }
    ASSERT_FALSE(ended.empty()) << "never reached " << outcome;
    EXPECT_EQ(IntField(ended, "score"), expected.Score()) << ended;
    EXPECT_EQ(IntField(ended, "points"), expected.Score()) << ended;
    EXPECT_TRUE(closed) << "the overlay closes after the end banner";
}

// Burger: a first run reads the order; a second run from the same seed builds it from the bottom bun up, rings
// the bell, clicks the top bun again while the served burger hides (worth nothing), and the clock runs out.
TEST(MiniGameBurger, ServesAnOrderAndEndsAtTimeUp)
{
    TTempFolder look;
    const TGameRun peek = TGameRun::Start(look, "at 400\nstate " + StatePath(look, 400) + "\nquit\n",
                                          "--seed 9 --minigame burger");
    ASSERT_EQ(peek.exitCode, 0) << peek.errors;
    const std::string first = TTempFolder::Read(StatePath(look, 400));
    EXPECT_EQ(Field(first, "kind"), "burger") << first;
    EXPECT_EQ(Field(first, "expected"), "bottombun") << first;
    const std::vector<std::string> order = Foods(first, "order");
    ASSERT_GE(order.size(), 3u) << first;
    ASSERT_LE(order.size(), 6u) << first;
    EXPECT_EQ(order.front(), "topbun");
    EXPECT_EQ(order.back(), "bottombun");

    TTempFolder folder;
    std::string script;
    int tick = 400;
    for (auto food = order.rbegin(); food != order.rend(); ++food)
    {
        script += "at " + std::to_string(tick) + "\npress " + ButtonOf(*food) + "\n";
        tick += 60;
    }
    tick += 200; // the top bun lands and the stack settles
    script += "at " + std::to_string(tick) + "\nstate " + StatePath(folder, 1) + "\nscreenshot " + folder.Root() +
              "burger_built.png\n";
    script += "at " + std::to_string(tick + 10) + "\npress bell\n";
    for (int i = 0; i < 4; ++i)
        script += "at " + std::to_string(tick + 14 + 2 * i) + "\npress btTopBun\n";
    script += "at " + std::to_string(tick + 40) + "\nstate " + StatePath(folder, 2) + "\n";
    script += "at 6150\nstate " + StatePath(folder, 3) + "\nscreenshot " + folder.Root() + "burger_end.png\n";
    script += "at 7500\nstate " + StatePath(folder, 4) + "\nquit\n";
    const TGameRun run = TGameRun::Start(folder, script, "--seed 9 --minigame burger");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const int pieces = static_cast<int>(order.size());
    const std::string built = TTempFolder::Read(StatePath(folder, 1));
    EXPECT_EQ(Field(built, "state"), "COMPLETE") << built;
    EXPECT_EQ(Foods(built, "plate").size(), order.size()) << built;
    EXPECT_EQ(IntField(built, "score"), 10 * pieces) << built;

    const std::string served = TTempFolder::Read(StatePath(folder, 2));
    EXPECT_EQ(IntField(served, "score"), 10 * pieces + 100) << served;
    EXPECT_EQ(IntField(served, "points"), 10 * pieces + 100) << served;
    EXPECT_NE(Field(served, "state"), "COMPLETE") << served;

    const std::string ending = TTempFolder::Read(StatePath(folder, 3));
    EXPECT_EQ(Field(ending, "state"), "LOSE") << ending;
    EXPECT_EQ(Field(ending, "phase"), "outro") << ending;
    EXPECT_EQ(IntField(ending, "clockSeconds"), 0) << ending;
    EXPECT_EQ(IntField(ending, "points"), 10 * pieces + 100) << ending;

    const std::string closed = TTempFolder::Read(StatePath(folder, 4));
    EXPECT_EQ(closed.find("\"minigame\""), std::string::npos) << closed;
}
