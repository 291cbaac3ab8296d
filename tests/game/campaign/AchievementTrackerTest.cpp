/*
 * Checks how earned achievements reach the player: the tracker compares the player's figures with
 * its list on a tick, clears the locks in the save data, asks for a save, calls OnEarned and adds
 * popups. The locks belong to the player, so they outlive any one tracker. The popup list is also
 * tested alone, moved on by UpdateAll from sliding in to removal.
 */
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/TextMap.h"
#include "game/campaign/AchievementTracker.h"
#include "game/campaign/Player.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The ids are out of numeric order on purpose of the checks below: results come back in this
// order, 16 before 0.
TAchievementList Fixture()
{
    TResult<TXmlDocument> document = TXmlDocument::Parse(R"(<achievements>
        <achievement id="16" action="GET" what="CASH_TOTAL" amount="10000" titleKey="RICH" textKey="RICH"/>
        <achievement id="0" action="PERFORM" what="COMBO" amount="10" titleKey="ROLL" textKey="ROLL"/>
        <achievement id="18" action="TIME" what="PERFECT" amount="60" titleKey="FAST" textKey="FAST"/>
      </achievements>)",
                                                         "fixture");
    return *TAchievementList::Read(document->Root(), nullptr);
}

TTextMap Texts()
{
    TTextMap texts;
    texts.Insert("RICH", "Money in the Jar");
    texts.Insert("ROLL", "On a Roll");
    texts.Insert("FAST", "Flash in the Pan");
    return texts;
}

TPlayer NewPlayer()
{
    TPlayer player;
    // Init has to run before the first Check, as the tests expect the locks to start at 1.
    player.SaveData.Init();
    return player;
}
} // namespace

TEST(AchievementTracker, CashReachingTheAmountEarnsOnThatTickWithOnePopupASaveRequestAndOneSound)
{
    TAchievementTracker tracker(Fixture());
    int sounds = 0;
    tracker.OnEarned = [&] { ++sounds; };
    TPlayer player = NewPlayer();
    const TTextMap texts = Texts();
    player.Score = 9999;
    EXPECT_TRUE(tracker.Check(player, 0, 0, 0, texts, 1024, 768).empty());
    EXPECT_EQ(player.SaveData.saveProfile, 0);
    player.Score = 10000;
    EXPECT_EQ(tracker.Check(player, 0, 0, 0, texts, 1024, 768), (std::vector<int>{16}));
    EXPECT_EQ(player.SaveData.achievementsLocked[16], 0);
    EXPECT_EQ(player.SaveData.saveProfile, 1);
    EXPECT_EQ(sounds, 1);
    ASSERT_EQ(tracker.Popups().Popups().size(), 1u);
    EXPECT_EQ(tracker.Popups().Popups()[0].text, "Money in the Jar");
    EXPECT_FLOAT_EQ(tracker.Popups().Popups()[0].targetX, 1024 - 350);
    // Later ticks and a tracker made again for the next screen leave it alone.
    TAchievementTracker again(Fixture());
    // One call repeats with the same tracker and one uses a new tracker; both stay empty because
    // the lock in the player's save data is already 0.
    EXPECT_TRUE(tracker.Check(player, 0, 0, 0, texts, 1024, 768).empty());
    EXPECT_TRUE(again.Check(player, 0, 0, 0, texts, 1024, 768).empty());
    EXPECT_EQ(sounds, 1);
}

TEST(AchievementTracker, TwoInOneTickStackAndNothingIsCheckedDuringAFade)
{
    TAchievementTracker tracker(Fixture());
    TPlayer player = NewPlayer();
    const TTextMap texts = Texts();
    player.Score = 20000;
    player.runTotal = 12;
    // The fourth argument signals a fade. Both conditions already hold here, yet nothing is earned
    // and the locks stay at 1; the next call, without the fade, awards both.
    EXPECT_TRUE(tracker.Check(player, 0, 0, 1, texts, 1366, 768).empty());
    EXPECT_EQ(player.SaveData.achievementsLocked[16], 1);
    EXPECT_EQ(tracker.Check(player, 0, 0, 0, texts, 1366, 768), (std::vector<int>{16, 0}));
    const auto& popups = tracker.Popups().Popups();
    ASSERT_EQ(popups.size(), 2u);
    // Each popup sits 121 higher than the one before: 768 - 121 = 647, then 768 - 242 = 526.
    EXPECT_FLOAT_EQ(popups[0].y, 768 - 121);
    EXPECT_FLOAT_EQ(popups[1].y, 768 - 242);
}

TEST(AchievementTracker, TheQuickPerfectRoundNeedsThisRoundPerfect)
{
    TAchievementTracker tracker(Fixture());
    TPlayer player = NewPlayer();
    const TTextMap texts = Texts();
    player.SaveData.totalNoOfPerfects = 3; // perfect rounds earlier do not count
    player.TimeTaken = 200 * 30;           // thirty seconds of 5 ms ticks
    EXPECT_TRUE(tracker.Check(player, 0, 0, 0, texts, 1024, 768).empty());
    // Only the second argument differs from the call above, so it alone says that this round was
    // perfect.
    EXPECT_EQ(tracker.Check(player, 1, 0, 0, texts, 1024, 768), (std::vector<int>{18}));
}

TEST(AchievementPopup, SlidesInStaysSlidesOutAndTheListEmptiesWhenAllHaveGone)
{
    TAchievementPopupList list;
    list.CreateAchievementPopup("One", 1024, 768);
    const TAchievementPopup& popup = list.Popups()[0];
    EXPECT_FLOAT_EQ(popup.x, 1024);
    EXPECT_FLOAT_EQ(popup.alpha, 0);
    int ticks = 0;
    // The limit of 1000 ticks ends the loop if the popup never leaves its first state.
    while (!list.Popups().empty() && list.Popups()[0].state == TAchievementPopup::SlidingIn && ++ticks < 1000)
        list.UpdateAll(1, 1024);
    ASSERT_EQ(list.Popups()[0].state, TAchievementPopup::Showing);
    EXPECT_FLOAT_EQ(list.Popups()[0].x, 1024 - 350);
    EXPECT_FLOAT_EQ(list.Popups()[0].alpha, 1);
    // The slide covers 350 in about 125 ticks, or 2.8 a tick on average; the tolerance of one tick
    // allows for rounding.
    EXPECT_NEAR(ticks, 125, 1);
    // A second one made while the first shows goes above it.
    list.CreateAchievementPopup("Two", 1024, 768);
    EXPECT_FLOAT_EQ(list.Popups()[1].y, 768 - 242);
    ticks = 0;
    while (!list.Popups().empty() && ++ticks < 5000)
        list.UpdateAll(1, 1024);
    EXPECT_TRUE(list.Popups().empty());
    // Counting restarted when the second popup was made, so its own slide in of about 125 ticks is
    // included, followed by more than 300 ticks on show and sliding out.
    EXPECT_GT(ticks, 125 + 300);
}

TEST(AchievementTracker, TheStateListsTheEarnedIds)
{
    std::vector<std::int32_t> locked(21, 1);
    locked[3] = 0;
    locked[20] = 0;
    TStateWriter state;
    TAchievementTracker::DescribeState(locked, state);
    EXPECT_NE(state.Json().find("\"achievementsEarned\": " + TStateWriter::Array({"3", "20"})), std::string::npos)
        << state.Json();
}
