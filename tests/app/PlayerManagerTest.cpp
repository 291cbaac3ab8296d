#include "app/GalleryScript.h"
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using GalleryPlaces::PlayersButton;
// Where the player list puts its buttons (design pixels).
constexpr const char* NewPlayerButton = "397 550";
constexpr const char* DeleteButton = "627 550";
constexpr const char* OKButton = "627 616";
constexpr const char* FirstName = "500 205";

// Script lines that type a name one character per tick step, as the text field takes one character a tick.
std::string TypeSlowly(const std::string& name, int& tick)
{
    std::string lines;
    for (char c : name)
    {
        tick += 5;
        lines += "at " + std::to_string(tick) + "\ntype " + std::string(1, c) + "\n";
    }
    tick += 5;
    return lines + "at " + std::to_string(tick) + "\nkey Return\n";
}

std::string CreatePlayer(const std::string& name, int& tick)
{
    std::string lines = "at " + std::to_string(tick) + "\nclick " + PlayersButton + "\n";
    tick += 200;
    lines += "at " + std::to_string(tick) + "\nclick " + NewPlayerButton + "\n";
    tick += 200;
    lines += TypeSlowly(name, tick);
    tick += 300;
    return lines;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST(PlayerManagerRun, CreatesChoosesAndDeletesPlayersLeavingExactlyTheirFiles)
{
    TTempFolder folder;
    int tick = 300;
    std::string script = CreatePlayer("ann", tick);
    script += CreatePlayer("Bob", tick);
    // Ann is first in the list: select her, delete her after the confirmation, and accept Bob.
    script += "at " + std::to_string(tick) + "\nclick " + PlayersButton + "\n";
    tick += 200;
    script += "at " + std::to_string(tick) + "\nclick " + FirstName + "\n";
    tick += 50;
    script += "at " + std::to_string(tick) + "\nclick " + DeleteButton + "\n";
    tick += 200;
    script += "at " + std::to_string(tick) + "\nkey Return\n";
    tick += 250;
    script += "at " + std::to_string(tick) + "\nclick " + OKButton + "\n";
    tick += 300;
    script += "at " + std::to_string(tick) + "\nquit\n";

    const TGameRun run = TGameRun::Start(folder, script, "--screen gallery");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string home = folder.Root() + "home/";
    // The first letter is upper-cased as typed; no temporary or stray files are left.
    ASSERT_EQ(FilesIn(home + "profiles"), std::vector<std::string>{"Bob.dat"});
    EXPECT_EQ(std::filesystem::file_size(home + "profiles/Bob.dat"), 440u + 2120u * 4u);
    const std::string settings = TTempFolder::Read(home + "saucelark.ini");
    EXPECT_NE(settings.find("PROFILE NAME=Bob\n"), std::string::npos) << settings;
}
