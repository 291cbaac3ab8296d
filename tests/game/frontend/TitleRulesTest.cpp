/*
 * Checks small decisions behind the title screens as plain functions, without opening a dialog:
 * whether play resumes a round, which result a button gives, which texts a game mode shows, and
 * whether a new player name is accepted. Most of them are tables of inputs with the expected
 * answer.
 */
#include "game/frontend/MiniGamesDialog.h"
#include "game/frontend/PlayDestination.h"
#include "game/frontend/PlayerDialog.h"
#include "game/frontend/SmallDialogs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

TEST(PlayDestination, OnlyAMarkerForAnOpenCampaignStateResumesTheRound)
{
    // The list is indexed by state number minus one, so entries 0 and 46 open states 1 and 47.
    std::vector<int> bought(48, 0);
    bought[0] = 1;
    bought[46] = 1;
    struct TCase
    {
        bool marker;
        int state;
        bool developer;
        bool resume;
    };
    // The developer flag opens state 2 without a purchase, but it replaces neither the marker nor
    // the range check: state 49 of 48 stays refused.
    const std::vector<TCase> cases = {
        {true, 1, false, true},   {false, 1, false, false}, {true, 2, false, false}, {true, 47, false, true},
        {true, 0, false, false},  {true, 49, false, false}, {true, -3, false, false}, {true, 2, true, true},
        {true, 49, true, false},  {false, 2, true, false},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(ResumeIntoRound(test.marker, test.state, 48, bought, test.developer), test.resume)
            << test.marker << " state " << test.state << " developer " << test.developer;
    // A save block shorter than the campaign never reads past its end.
    EXPECT_FALSE(ResumeIntoRound(true, 40, 48, std::vector<int>(10, 1), false));
}

TEST(QuickPlay, EachButtonClosesWithItsOwnResultInAnyLetterCase)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {"BACK", 1}, {"back", 1}, {"TRIPEAKS", 2}, {"FreePlay", 3}, {"FIVEPEAKS", 4}, {"OK", 0}, {"", 0}};
    // An unknown name and an empty one both give 0, so 0 means that no listed button was meant.
    for (const auto& [name, result] : cases)
        EXPECT_EQ(QuickPlayResult(name), result) << name;
}

TEST(GameModes, EachModeHasItsOwnButtonAndTextsAndOnlyHardForbidsKingToAce)
{
    std::set<std::string> buttons;
    for (int mode = 1; mode <= 3; ++mode)
    {
        const TGameModeTexts texts = GameModeTexts(mode);
        buttons.insert(texts.button);
        EXPECT_EQ(std::string(texts.kingAceKey), mode == 3 ? "KIND_2_ACE_NOT_ALLOWED" : "KIND_2_ACE_ALLOWED");
    }
    EXPECT_EQ(buttons, (std::set<std::string>{"CASUAL", "NORMAL", "HARD"}));
    EXPECT_EQ(std::string(GameModeTexts(0).button), "");
    EXPECT_EQ(std::string(GameModeTexts(4).nameKey), "");
}

TEST(NewPlayerName, RefusesWhatCannotBeAFileAndNamesThatAlreadyHaveAProfile)
{
    const auto exists = [](const std::string& name) { return name == "Ann"; };
    // CON, com3 and Lpt1.x are device names that Windows reserves in any letter case, even with an
    // extension. Anna passes because the profile check is on the whole name, not its beginning.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Bob", true}, {"Ann", false}, {"", false},    {"  ", false},  {"..", false}, {"CON", false},
        {"com3", false}, {"a/b", false}, {"Lpt1.x", false}, {"Zoë", true}, {"Anna", true}};
    for (const auto& [name, accepted] : cases)
        EXPECT_EQ(NewPlayerNameProblem(name, exists).empty(), accepted) << "'" << name << "'";
}
