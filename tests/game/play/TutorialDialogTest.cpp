#include "framework/core/KeyTables.h"
#include "framework/resources/Label.h"
#include "framework/resources/Profile.h"
#include "framework/widgets/WidgetWorld.h"
#include "game/play/TutorialDialog.h"

#include <gtest/gtest.h>

namespace
{
void PageTexts()
{
    Game->GeneralText->Insert("TUTORIAL", "Chef's Tip");
    Game->GeneralText->Insert("TUTORIAL_2", "Play @1 cards in a row");
    Game->GeneralText->Insert("TUTORIAL_12", "Nicely done");
    Game->GeneralText->Insert("TUTORIAL_17", "Three peaks of cards");
    Game->GeneralText->Insert("TUTORIAL_17_TITLE", "Three Peaks");
    Game->GeneralText->Insert("OBJECTIVES", "Today's Order");
    Game->GeneralText->Insert("COLLECT_CHEFS", "Collect the hats.");
    Game->GeneralText->Insert("OBTAIN_STAR", "Earn @1 star.");
    Game->GeneralText->Insert("OBTAIN_STARS", "Earn @1 stars.");
}
} // namespace

TEST(TutorialDialog, APageShowsOncePerProfileAndNeverWithTheTutorialOff)
{
    TWidgetWorld world;
    PageTexts();
    TProfile profile;
    auto first = TTutorialDialog::ShowTutorial(12, "", "", 1, profile);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Active, 1);
    EXPECT_EQ(first->Caption->Text, "Nicely done");
    EXPECT_EQ(first->TextHeader->Text, "Chef's Tip");
    EXPECT_EQ(profile.HintsShown[12], 1);
    // Raised again later in the round, or in another state with the same profile: not shown.
    EXPECT_FALSE(TTutorialDialog::ShowTutorial(12, "", "", 1, profile));
    // Another player has not seen it yet.
    TProfile other;
    EXPECT_TRUE(TTutorialDialog::ShowTutorial(12, "", "", 1, other));
    // With the tutorial off nothing shows and the page is not marked.
    TProfile quiet;
    EXPECT_FALSE(TTutorialDialog::ShowTutorial(12, "", "", 0, quiet));
    EXPECT_EQ(quiet.HintsShown[12], 0);
}

TEST(TutorialDialog, PagesTakeTheirValueAndTitleAndTheObjectiveItsStars)
{
    TWidgetWorld world;
    PageTexts();
    TProfile profile;
    auto combo = TTutorialDialog::ShowTutorial(2, "6", "", 1, profile);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->Caption->Text, "Play 6 cards in a row");
    auto quick = TTutorialDialog::ShowTutorial(17, "", "tutorial_17_title", 1, profile);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->TextHeader->Text, "Three Peaks");
    // The OK button closes a page.
    int result = 0;
    for (int tick = 0; tick < 400 && result == 0; ++tick)
    {
        if (tick % 20 == 19)
            world.PressKey(Key::Enter);
        result = quick->Manage();
        world.Tick();
    }
    EXPECT_EQ(result, 1);

    EXPECT_EQ(TObjectiveDialog::CreateObjective(1)->Caption->Text, "Collect the hats.\nEarn 1 star.\n");
    EXPECT_EQ(TObjectiveDialog::CreateObjective(3)->Caption->Text, "Collect the hats.\nEarn 3 stars.\n");
    EXPECT_EQ(TObjectiveDialog::CreateObjective(3)->TextHeader->Text, "Today's Order");
}
