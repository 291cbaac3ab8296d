/*
 * Tests the achievement rules in three stages: reading the XML list, deciding whether one
 * achievement's condition holds for a set of facts, and ManageAll, which applies those conditions
 * to the player's locks. The facts are plain values built by hand, so no game object is needed.
 * The locks are the state that lasts between checks: ManageAll changes 1 to 0 for an earned id and
 * returns the ids earned in that call. Most tests use small inline lists, and one walks the
 * shipped file to tie its entries to facts that earn them.
 */
#include "framework/core/XmlDocument.h"
#include "framework/resources/TextMap.h"
#include "game/campaign/AchievementList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The path starts at the source folder set by the build, so the working directory does not matter
// and the test follows edits to the shipped list.
const std::string ShippedFile = std::string(SAUCELARK_SOURCE_DIR) + "/content/data/xml/game/achievements.xml";

// The checks use EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value. A failed read is reported and yields an empty list. The logger is passed in even when
// logged is null, and tests for that on each line.
TAchievementList ReadList(const std::string& text, std::vector<std::string>* logged = nullptr)
{
    TResult<TXmlDocument> document = TXmlDocument::Parse(text, "fixture");
    EXPECT_TRUE(document.Ok());
    TResult<TAchievementList> list = TAchievementList::Read(document->Root(), [&](const std::string& line) {
        if (logged)
            logged->push_back(line);
    });
    EXPECT_TRUE(list.Ok()) << list.Error();
    return list.Ok() ? *list : TAchievementList{};
}

TAchievementList ReadShipped()
{
    TResult<TAchievementList> list = TAchievementList::Load(ShippedFile, nullptr);
    EXPECT_TRUE(list.Ok()) << list.Error();
    return list.Ok() ? *list : TAchievementList{};
}

// Facts of a game where exactly the achievement's thing has reached its amount and nothing else has.
TAchievementFacts FactsEarning(const TAchievement& achievement)
{
    // Fields not set below keep their defaults, which is what keeps the other kinds of achievement
    // from being earned by these facts.
    TAchievementFacts facts;
    const std::int32_t amount = achievement.amount;
    const std::string& what = achievement.what;
    if (achievement.action == "PERFORM")
    {
        if (what == "COMBO")
            facts.runTotal = amount;
        else if (what == "PERFECT")
            facts.totalNoOfPerfects = amount;
        else if (what == "WILD")
            facts.noOfWildCardsUsed = amount;
        else if (what == "SPOON")
            facts.noOfSpoonUsed = amount;
        else if (what == "GRINDER")
            facts.noOfPepperGrinderUsed = amount;
        else if (what == "CLEAVER")
            facts.noOfCleaverUsed = amount;
    }
    else if (achievement.action == "WIN" && what == "LEVELS")
    {
        // Both fields are needed: the number of completed states alone does not satisfy the
        // condition until levelcomplete is set as well.
        facts.completeStates = amount;
        facts.levelcomplete = 1;
    }
    else if (achievement.action == "GET")
    {
        if (what == "CASH_ROUND")
            facts.roundScore = amount;
        else if (what == "CASH_TOTAL")
            facts.cash = amount;
    }
    else if (achievement.action == "COMPLETE")
        facts.gameCompleted = 1;
    else if (achievement.action == "TIME" && what == "PERFECT")
    {
        facts.perfectThisRound = 1;
        facts.roundTicks = static_cast<float>(amount) * 200.0f; // exactly amount seconds of 5 ms ticks
    }
    else if (achievement.action == "TIME" && what == "LEVEL")
    {
        facts.levelcomplete = 1;
        // At 200 ticks a second an amount of 90 becomes 18000 ticks, exactly on the limit, which
        // still has to count.
        facts.timeTakenLevel = amount * 200;
    }
    // A pair with no branch above gets the default facts. The shipped-file test would then fail
    // for it, since it wants the condition to hold with these facts and not with empty ones. A new
    // kind of achievement in the file needs a branch here.
    return facts;
}
} // namespace

TEST(AchievementList, TheShippedFileHasTwentyOneAchievementsEachEarnedByItsOwnFacts)
{
    const TAchievementList list = ReadShipped();
    ASSERT_EQ(list.Achievements().size(), 21u);
    std::vector<int> ids;
    for (const TAchievement& achievement : list.Achievements())
    {
        SCOPED_TRACE(achievement.titleKey);
        ids.push_back(achievement.index);
        EXPECT_TRUE(TAchievementList::ConditionHolds(achievement, FactsEarning(achievement)));
        EXPECT_FALSE(TAchievementList::ConditionHolds(achievement, TAchievementFacts{}));
        std::vector<std::int32_t> locked(21, 1);
        const std::vector<int> earned = list.ManageAll(FactsEarning(achievement), locked);
        // The test looks for the id instead of comparing the whole result, because the same facts
        // may earn others: a run of 20 also satisfies a combo achievement that asks for 10.
        EXPECT_NE(std::find(earned.begin(), earned.end(), achievement.index), earned.end());
        EXPECT_EQ(locked[static_cast<std::size_t>(achievement.index)], 0);
    }
    std::sort(ids.begin(), ids.end());
    // Together with the size check, this shows that the ids are exactly 0 to 20, with no gap and
    // no duplicate, so each has its own slot among the 21 locks.
    for (int id = 0; id < 21; ++id)
        EXPECT_EQ(ids[static_cast<std::size_t>(id)], id);
}

TEST(AchievementList, ConditionsHoldAtTheirThresholdAndNotShortOfIt)
{
    struct Case
    {
        const char* name;
        TAchievement achievement;
        TAchievementFacts facts;
        bool holds;
    };
    // Starts from default facts and applies one change, so each case names only the fields that
    // matter to it.
    auto facts = [](auto change) {
        TAchievementFacts value;
        change(value);
        return value;
    };
    // The achievement's values are index, action, amount, what, title key and text key. Times are
    // cut to whole seconds before they are compared: 12180 ticks / 200 = 60.9 counts as 60 and
    // passes a limit of 60, while 12200 / 200 = 61 does not. Combo and cash pass at or above their
    // amount, but the count of states must match exactly, so 2 fails where 1 is asked for.
    const std::vector<Case> cases = {
        {"combo short", {0, "PERFORM", 10, "COMBO", "", ""}, facts([](auto& f) { f.runTotal = 9; }), false},
        {"combo above", {0, "PERFORM", 10, "COMBO", "", ""}, facts([](auto& f) { f.runTotal = 11; }), true},
        {"cash total reached", {0, "GET", 10000, "CASH_TOTAL", "", ""}, facts([](auto& f) { f.cash = 10000; }), true},
        {"cash total short", {0, "GET", 10000, "CASH_TOTAL", "", ""}, facts([](auto& f) { f.cash = 9999; }), false},
        {"round cash is not total cash", {0, "GET", 1000, "CASH_ROUND", "", ""},
         facts([](auto& f) { f.cash = 5000; }), false},
        {"states need the results' advance", {0, "WIN", 1, "LEVELS", "", ""},
         facts([](auto& f) { f.completeStates = 1; }), false},
        {"states must equal the amount", {0, "WIN", 1, "LEVELS", "", ""},
         facts([](auto& f) { f.completeStates = 2, f.levelcomplete = 1; }), false},
        {"fast perfect needs this round perfect", {0, "TIME", 60, "PERFECT", "", ""},
         facts([](auto& f) { f.roundTicks = 100, f.totalNoOfPerfects = 5; }), false},
        {"fast perfect at 60.9 seconds counts as 60", {0, "TIME", 60, "PERFECT", "", ""},
         facts([](auto& f) { f.roundTicks = 12180, f.perfectThisRound = 1; }), true},
        {"fast perfect at 61 seconds", {0, "TIME", 60, "PERFECT", "", ""},
         facts([](auto& f) { f.roundTicks = 12200, f.perfectThisRound = 1; }), false},
        {"fast round needs the results' advance", {0, "TIME", 90, "LEVEL", "", ""},
         facts([](auto& f) { f.timeTakenLevel = 10; }), false},
        {"fast round too slow", {0, "TIME", 90, "LEVEL", "", ""},
         facts([](auto& f) { f.timeTakenLevel = 91 * 200, f.levelcomplete = 1; }), false},
        {"potions are never counted", {0, "GET", 0, "POTIONS", "", ""}, facts([](auto&) {}), true},
        {"unknown pair", {0, "EAT", 0, "PIE", "", ""}, facts([](auto& f) { f.runTotal = 99; }), false},
        {"actions are upper case", {0, "perform", 1, "COMBO", "", ""}, facts([](auto& f) { f.runTotal = 5; }),
         false},
        {"game complete", {0, "COMPLETE", 0, "GAME", "", ""}, facts([](auto& f) { f.gameCompleted = 1; }), true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(TAchievementList::ConditionHolds(test.achievement, test.facts), test.holds) << test.name;
}

TEST(AchievementList, IdsOutsideTheListOrRepeatedAreSkippedAndLogged)
{
    std::vector<std::string> logged;
    const TAchievementList list = ReadList(R"(<Achievements>
        <achievement id="0" action="PERFORM" what="COMBO" amount="3" titleKey="A" textKey="A_TEXT"/>
        <achievement id="21" action="PERFORM" what="COMBO" amount="3" titleKey="B" textKey="B_TEXT"/>
        <achievement id="-1" action="PERFORM" what="COMBO" amount="3" titleKey="C" textKey="C_TEXT"/>
        <achievement id="0" action="GET" what="CASH_TOTAL" amount="1" titleKey="D" textKey="D_TEXT"/>
        <note id="5"/>
        <achievement id="20" action="GET" what="CASH_TOTAL" amount="1" titleKey="E" textKey="E_TEXT"/>
      </Achievements>)",
                                           &logged);
    // Ids 21 and -1 are out of range and the second id 0 is a repeat, which makes the three logged
    // lines; the first entry with an id wins. The note element is passed over without a log line.
    ASSERT_EQ(list.Achievements().size(), 2u);
    EXPECT_EQ(list.Achievements()[0].titleKey, "A");
    EXPECT_EQ(list.Achievements()[1].titleKey, "E");
    EXPECT_EQ(logged.size(), 3u);
    // The skipped ones can no longer write outside the save data's list.
    std::vector<std::int32_t> locked(21, 1);
    TAchievementFacts facts;
    facts.runTotal = 3;
    facts.cash = 1;
    EXPECT_EQ(list.ManageAll(facts, locked), (std::vector<int>{0, 20}));
}

TEST(AchievementList, AnEarnedAchievementIsNeverEarnedAgainAndTwoInOneCheckComeInListOrder)
{
    const TAchievementList list = ReadList(R"(<achievements>
        <achievement id="4" action="GET" what="CASH_TOTAL" amount="100" titleKey="A" textKey="A"/>
        <achievement id="2" action="PERFORM" what="COMBO" amount="5" titleKey="B" textKey="B"/>
      </achievements>)");
    std::vector<std::int32_t> locked(21, 1);
    TAchievementFacts facts;
    facts.cash = 100;
    facts.runTotal = 5;
    // Id 4 comes before id 2 because the result follows the order of the file, not of the ids.
    EXPECT_EQ(list.ManageAll(facts, locked), (std::vector<int>{4, 2}));
    EXPECT_EQ(locked[4], 0);
    EXPECT_EQ(locked[2], 0);
    // The conditions still hold, but the cleared locks stop a second award.
    EXPECT_TRUE(list.ManageAll(facts, locked).empty());
    // A list read again (a new screen) still sees the profile's earned ones.
    const TAchievementList again = ReadList(R"(<achievements>
        <achievement id="4" action="GET" what="CASH_TOTAL" amount="100" titleKey="A" textKey="A"/>
      </achievements>)");
    EXPECT_TRUE(again.ManageAll(facts, locked).empty());
    // A save data list shorter than an id leaves that achievement alone.
    std::vector<std::int32_t> shortList(3, 1);
    // Three slots cover ids 0 to 2, so id 2 is earned and id 4 is neither written nor returned.
    EXPECT_EQ(list.ManageAll(facts, shortList), (std::vector<int>{2}));
}

TEST(AchievementList, DescriptionsGroupCashAmountsOnly)
{
    TTextMap texts;
    texts.Insert("CASH", "Earn $@1 in one round");
    texts.Insert("COMBO", "Clear @1 cards in a row");
    // Both calls use the amount 10000, so the different grouping comes from the kind of
    // achievement alone.
    EXPECT_EQ(TAchievementList::DescriptionOf({0, "GET", 10000, "CASH_ROUND", "T", "CASH"}, texts),
              "Earn $10,000 in one round");
    EXPECT_EQ(TAchievementList::DescriptionOf({0, "PERFORM", 10000, "COMBO", "T", "COMBO"}, texts),
              "Clear 10000 cards in a row");
}

TEST(AchievementList, AWrongRootOrAMissingFileIsAFailure)
{
    TResult<TXmlDocument> document = TXmlDocument::Parse("<texts/>", "fixture");
    ASSERT_TRUE(document.Ok());
    // The document is well formed, so the refusal comes from the check of the root's name. That
    // check ignores case at least for the first letter, as an earlier test reads a root named
    // Achievements.
    EXPECT_EQ(TAchievementList::Read(document->Root(), nullptr).Error(), "Not a achievements file!");
    EXPECT_EQ(TAchievementList::Load("/nonexistent/achievements.xml", nullptr).Error(),
              "Can not load Acheivement /nonexistent/achievements.xml");
}
