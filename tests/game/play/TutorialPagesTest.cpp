/*
 * Tests the rules behind the teaching panels without any widgets: which page may show, which words
 * it gets and when the objective is due. The calls work on a plain array of marks and a small text
 * table made here, so no world, fonts or files are needed. TakePage both asks and marks, which is
 * why the order of the calls on one array matters.
 */
#include "framework/resources/TextMap.h"
#include "game/play/TutorialPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
// TUTORIAL_2 holds @1 twice, to show that every occurrence is replaced and not just the first.
TTextMap Texts()
{
    TTextMap texts;
    texts.Insert("TUTORIAL", "Chef's Tip");
    texts.Insert("TUTORIAL_2", "Play @1 cards in a row, @1 in all");
    texts.Insert("TUTORIAL_12", "Nicely done");
    texts.Insert("TUTORIAL_17_TITLE", "Three Peaks");
    texts.Insert("COLLECT_CHEFS", "Collect the hats.");
    texts.Insert("OBTAIN_STAR", "Earn @1 star.");
    texts.Insert("OBTAIN_STARS", "Earn @1 stars.");
    return texts;
}
} // namespace

TEST(TutorialPages, EachPageShowsOncePerProfileAndNeverWithTheTutorialOff)
{
    std::array<std::int32_t, 100> hints{};
    // The same page raised again, in the same round or in another state, stays away.
    EXPECT_TRUE(TTutorialPages::TakePage(TTutorialPages::FirstCardPlayed, 1, hints));
    EXPECT_FALSE(TTutorialPages::TakePage(TTutorialPages::FirstCardPlayed, 1, hints));
    // FirstCardPlayed is page 12, and the page number is itself the index of the mark.
    EXPECT_EQ(hints[12], 1);
    // Other pages are independent.
    EXPECT_TRUE(TTutorialPages::TakePage(TTutorialPages::CampaignBegins, 1, hints));

    // With the tutorial switched off nothing shows and nothing is marked, so the pages wait for the switch.
    std::array<std::int32_t, 100> off{};
    for (int page : TTutorialPages::Pages)
        EXPECT_FALSE(TTutorialPages::TakePage(page, 0, off)) << page;
    EXPECT_EQ(std::count(off.begin(), off.end(), 1), 0);
    // The same array is used again on purpose: each page can be taken now only if the refused
    // calls above left no mark.
    for (int page : TTutorialPages::Pages)
        EXPECT_TRUE(TTutorialPages::TakePage(page, 1, off)) << page;

    // Indices outside the profile's list are refused instead of written past it.
    std::array<std::int32_t, 20> small{};
    // The list has 20 entries, so 0 to 19 are valid. Page 25 lies past its end and -1 before its
    // start.
    EXPECT_FALSE(TTutorialPages::TakePage(25, 1, small));
    EXPECT_FALSE(TTutorialPages::TakePage(-1, 1, small));
}

TEST(TutorialPages, TitlesBodiesAndQuickPlayPages)
{
    const TTextMap texts = Texts();
    EXPECT_EQ(TTutorialPages::Body(2, "6", texts), "Play 6 cards in a row, 6 in all");
    // An empty value leaves the @1 standing in the text instead of removing it.
    EXPECT_EQ(TTutorialPages::Body(2, "", texts), "Play @1 cards in a row, @1 in all");
    EXPECT_EQ(TTutorialPages::Title("", texts), "Chef's Tip");
    EXPECT_EQ(TTutorialPages::Title(TTutorialPages::TitleKeyOf(17), texts), "Three Peaks");
    // Page 12 has no title of its own and gets the general key, while page 17 above has its own.
    EXPECT_EQ(TTutorialPages::TitleKeyOf(12), "TUTORIAL");
    // Only modes 1 to 3 have a page; -1 means that none is shown.
    const std::vector<std::pair<int, int>> modes = {{0, -1}, {1, 17}, {2, 18}, {3, 19}, {4, -1}};
    for (const auto& [mode, page] : modes)
        EXPECT_EQ(TTutorialPages::QuickPlayPage(mode), page) << mode;
}

TEST(TutorialPages, TheObjectiveShowsInRoundOneOfTheCampaignOnceAndNamesTheStars)
{
    struct Case
    {
        int campaign, round, roundScore, showObjectiveInd;
        bool due;
    };
    // The first row is due, and each refused row changes one thing: the score, the round, the
    // campaign or the switch. The limit for the score lies between 9, still due, and 10, too late.
    const std::vector<Case> cases = {
        {1, 1, 0, 1, true}, {1, 1, 9, 1, true}, {1, 1, 10, 1, false}, {1, 2, 0, 1, false},
        {0, 1, 0, 1, false}, {1, 1, 0, 0, false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(TTutorialPages::ObjectiveDue(test.campaign, test.round, test.roundScore, test.showObjectiveInd),
                  test.due);
    const TTextMap texts = Texts();
    EXPECT_EQ(TTutorialPages::ObjectiveText(1, texts), "Collect the hats.\nEarn 1 star.\n");
    EXPECT_EQ(TTutorialPages::ObjectiveText(2, texts), "Collect the hats.\nEarn 2 stars.\n");
    EXPECT_EQ(TTutorialPages::ObjectiveText(3, texts), "Collect the hats.\nEarn 3 stars.\n");
}
