/*
 * Follows a small XML achievement list into the dialog's rows and checks their earned state,
 * finished descriptions and grid positions, then draws the dialog once.
 */
#include "framework/core/XmlDocument.h"
#include "framework/widgets/WidgetWorld.h"
#include "game/campaign/AchievementDialog.h"

#include <gtest/gtest.h>

TEST(AchievementDialog, ListsEveryAchievementInTwoColumnsWithTheUnearnedDimmed)
{
    TWidgetWorld world;
    Game->GeneralText->Insert("ACHIEVEMENTS", "Achievements");
    Game->GeneralText->Insert("A", "On a Roll");
    Game->GeneralText->Insert("A_TEXT", "Clear @1 cards in a row");
    Game->GeneralText->Insert("B", "Money in the Jar");
    Game->GeneralText->Insert("B_TEXT", "Save up $@1");
    TResult<TXmlDocument> document = TXmlDocument::Parse(R"(<achievements>
        <achievement id="0" action="PERFORM" what="COMBO" amount="10" titleKey="A" textKey="A_TEXT"/>
        <achievement id="16" action="GET" what="CASH_TOTAL" amount="10000" titleKey="B" textKey="B_TEXT"/>
        <achievement id="3" action="PERFORM" what="COMBO" amount="20" titleKey="A" textKey="A_TEXT"/>
      </achievements>)",
                                                         "fixture");
    const TAchievementList list = *TAchievementList::Read(document->Root(), nullptr);
    // The locks are indexed by achievement id, not by place in the file, and 1 means still locked.
    // Clearing slot 16 therefore marks rows[1], the second entry, as earned.
    std::vector<std::int32_t> locked(21, 1);
    locked[16] = 0;
    auto dialog = TAchievementDialog::Create(list, locked, *Game->GeneralText);
    const auto& rows = dialog->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].earned);
    EXPECT_TRUE(rows[1].earned);
    // The cash amount is grouped in thousands, while the combo amount below is inserted plain.
    EXPECT_EQ(rows[1].description, "Save up $10,000");
    EXPECT_EQ(rows[2].description, "Clear 20 cards in a row");
    EXPECT_LT(rows[0].x, rows[1].x);
    // With two columns the third entry wraps: it shares the first row's x and sits one RowHeight
    // lower.
    EXPECT_FLOAT_EQ(rows[2].x, rows[0].x);
    EXPECT_FLOAT_EQ(rows[2].y - rows[0].y, TAchievementDialog::RowHeight);
    dialog->Start();
    EXPECT_EQ(dialog->Draw(), 1);
}
