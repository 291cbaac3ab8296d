#include "app/GameRun.h"
#include "framework/resources/ImageLoading.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace
{
// Table cards of a level file that carry a chef's hat.
int ChefHatsIn(const std::string& levelFile)
{
    const std::string text = TTempFolder::Read(levelFile);
    const std::regex hat("chef=\"([1-9][0-9]*)\"");
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), hat), std::sregex_iterator()));
}
} // namespace

// The designer's view dresses a dealt table with the play screen's layout: a campaign round shows its state's
// name and round, a quick-play table its file name, and both show the values of a round just started.
TEST(LevelView, DressesTheTableWithTheGameLayout)
{
    struct TCase
    {
        std::string level;
        std::string title;
        std::string starsNeeded;
    };
    const std::vector<TCase> cases{{"wyoming-10", "Wyoming - 10", "3"}, {"3peaks", "3peaks", "1"}};
    for (const TCase& c : cases)
    {
        TTempFolder folder;
        const std::string shot = folder.Root() + "shot.png";
        const TGameRun run = TGameRun::Start(folder,
                                             "# after the deal flight has landed\n"
                                             "at 400\n"
                                             "screenshot " + shot + "\n"
                                             "state " + folder.Root() + "state.json\n"
                                             "quit\n",
                                             "--level " + c.level);
        ASSERT_EQ(run.exitCode, 0) << c.level << ": " << run.errors;
        const std::string state = TTempFolder::Read(folder.Root() + "state.json");
        const int hats = ChefHatsIn(std::string(SAUCELARK_DATA_DIR) + "/levels/" + c.level + ".xml");
        for (const std::string& expected :
             {"\"LEVELNAME\": \"" + c.title + "\"", std::string("\"CASH_LOCATION\": \"Cash: 0\""),
              std::string("\"MULTIPLIER_LOCATION\": \"Bonus x1.0\""),
              "\"STAR_LOCATION\": \"" + c.starsNeeded + "\"",
              "\"CHEF_LOCATION\": \"" + (hats > 0 ? std::to_string(hats) : std::string()) + "\"",
              std::string("\"cardsMoving\": false")})
            EXPECT_NE(state.find(expected), std::string::npos) << c.level << ": " << expected << " in " << state;

        const TResult<TPixels> pixels = DecodeImageFile(shot);
        ASSERT_TRUE(pixels.Ok()) << pixels.Error();
        // Left of the name, the title plate's cream enamel shows above the table.
        const std::uint8_t* plate = pixels->Row(30) + 330 * 4;
        EXPECT_GT(plate[0], 235) << c.level;
        EXPECT_GT(plate[1], 230) << c.level;
        EXPECT_GT(plate[2], 215) << c.level;
    }
}
