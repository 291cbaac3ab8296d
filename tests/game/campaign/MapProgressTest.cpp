/*
 * Tests the campaign map's rules over a twelve-state list and hand-filled save data. TMapProgress
 * combines the two: the list says how many stars a state needs and when it joins the offer, and
 * the save data says what is unlocked, completed and starred. It reads the save data live, so a
 * test may change the data after creating the object and see new answers. Levels and rounds count
 * from 1, while the save arrays count from 0 with ten rounds to a state.
 */
#include "game/campaign/MapProgress.h"
#include "game/campaign/SaveData.h"
#include "game/campaign/USStateMap.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// The first twelve states with stars and offer turns like the shipped list: two states open at the start and each
// unlocked state brings the next one into the offer.
TUSStateMap TwelveStates()
{
    TUSStateMap states;
    const int stars[] = {0, 8, 24, 40, 56, 72, 88, 104, 120, 136, 152, 168};
    // The number of states that must be unlocked before this one can be offered. State 4 has 2, so
    // it appears once two are unlocked.
    const int turn[] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int level = 1; level <= 12; ++level)
    {
        TUSState state;
        state.id = std::to_string(level);
        state.name = "State " + state.id;
        state.stars = stars[level - 1];
        state.unlockLevelAmount = turn[level - 1];
        states.Add(state);
    }
    return states;
}

void GiveStars(TSaveData& data, int level, int stars)
{
    // Fills rounds from the first with up to three stars each: 23 becomes seven rounds of 3 and
    // one of 2. Values are overwritten, not added, so a later call with 24 gives a total of 24.
    // Ten rounds hold at most 30, and rounds after the last one filled keep their old stars.
    for (int round = 0; round < 10 && stars > 0; ++round)
    {
        const int here = std::min(stars, 3);
        data.roundNoOfStars[(level - 1) * 10 + round] = here;
        stars -= here;
    }
}

void Unlock(TSaveData& data, std::initializer_list<int> levels)
{
    for (const int level : levels)
        data.levelBought[level - 1] = 1;
}
} // namespace

TEST(MapProgress, OffersAtMostTwoNewStatesInIdTextOrderThenEveryUnlockedState)
{
    struct Case
    {
        std::set<int> unlocked;
        bool everyStateOpen; // every unlockLevelAmount 0
        std::vector<int> offered;
    };
    // New states come first, at most two, then the unlocked ones. With state 2 unlocked, states 1
    // and 3 have reached their turn, which gives 1, 3, 2.
    const Case cases[] = {
        {{}, false, {1, 2}},
        {{1}, false, {2, 3, 1}},
        {{1, 2}, false, {3, 4, 1, 2}},
        {{2}, false, {1, 3, 2}},
        // Ids compare as text: "10" and "11" come before "2".
        {{}, true, {1, 10}},
        {{1, 10}, true, {11, 12, 1, 10}},
    };
    for (const Case& c : cases)
    {
        TUSStateMap states = TwelveStates();
        if (c.everyStateOpen)
        {
            TUSStateMap open;
            // The pair is taken by value, so the turn can be set to 0 on a copy and added to the
            // new map without touching the original.
            for (auto [id, state] : states.States())
            {
                state.unlockLevelAmount = 0;
                open.Add(state);
            }
            states = open;
        }
        TSaveData data;
        for (const int level : c.unlocked)
            data.levelBought[level - 1] = 1;
        const TMapProgress progress(data, states);
        EXPECT_EQ(progress.OfferedStates(), c.offered) << c.unlocked.size() << " unlocked";
    }
}

TEST(MapProgress, MarkerLookFollowsStatusOfferAndStars)
{
    struct Case
    {
        const char* what;
        int level;
        std::set<int> unlocked;
        std::set<int> complete;
        int starsOfState3; // stars collected in state 3
        int playerLevel;
        TMarkerLook look;
        TStateStatus status;
    };
    // State 3 needs 24 stars and is offered once one state is unlocked.
    const Case cases[] = {
        {"fresh player, far state", 5, {}, {}, 0, 0, TMarkerLook::Grey, TStateStatus::Locked},
        {"fresh player, first state is free", 1, {}, {}, 0, 0, TMarkerLook::CanUnlock, TStateStatus::CanUnlock},
        {"offered but too few stars", 2, {}, {}, 0, 0, TMarkerLook::Grey, TStateStatus::Locked},
        {"unlocked", 1, {1}, {}, 0, 1, TMarkerLook::Unlocked, TStateStatus::Unlocked},
        {"affordable, not offered yet", 3, {}, {}, 30, 0, TMarkerLook::Grey, TStateStatus::CanUnlock},
        {"complete with all 30 stars", 3, {1, 3}, {3}, 30, 3, TMarkerLook::Complete, TStateStatus::Complete},
        {"complete with 29 stars", 3, {1, 3}, {3}, 29, 3, TMarkerLook::CompleteNotAllStars, TStateStatus::Complete},
        {"chosen state without stars is shown unlocked only if affordable", 3, {1}, {}, 0, 3, TMarkerLook::Grey,
         TStateStatus::Locked},
    };
    for (const Case& c : cases)
    {
        const TUSStateMap states = TwelveStates();
        TSaveData data;
        for (const int level : c.unlocked)
            data.levelBought[level - 1] = 1;
        for (const int level : c.complete)
            data.levelComplete[level - 1] = 1;
        GiveStars(data, 3, c.starsOfState3);
        const TMapProgress progress(data, states);
        const TUSState& state = *states.FindLevel(c.level);
        EXPECT_EQ(progress.MarkerLook(state, c.playerLevel), c.look) << c.what;
        EXPECT_EQ(progress.Status(state), c.status) << c.what;
    }
}

TEST(MapProgress, UnlockNeedsAnOfferedStateAndEnoughStarsAndSpendsNone)
{
    const TUSStateMap states = TwelveStates();
    TSaveData data;
    Unlock(data, {1});
    GiveStars(data, 1, 23);
    // Created once and kept through the changes below: the stars given later to data count without
    // building a new object.
    TMapProgress progress(data, states);
    // State 3 needs 24 stars.
    EXPECT_FALSE(progress.Unlock(3));
    EXPECT_FALSE(progress.IsUnlocked(3));
    EXPECT_FALSE(progress.CanUnlockNextLevel());
    GiveStars(data, 1, 24);
    EXPECT_TRUE(progress.CanUnlockNextLevel());
    EXPECT_TRUE(progress.Unlock(3));
    EXPECT_TRUE(progress.IsUnlocked(3));
    // The total is still 24 after the unlock, so the same stars keep counting towards later
    // states.
    EXPECT_EQ(progress.TotalStars(), 24) << "stars are a threshold, not a price";
    EXPECT_EQ(progress.UnlockedCount(), 2);
    EXPECT_EQ(progress.HighestUnlocked(), 3);
    EXPECT_FALSE(progress.Unlock(3)) << "already unlocked";
    GiveStars(data, 2, 30);
    EXPECT_FALSE(progress.Unlock(12)) << "affordable but not offered yet";
    EXPECT_FALSE(progress.Unlock(0));
    EXPECT_FALSE(progress.Unlock(49));
    EXPECT_FALSE(progress.Unlock(40)) << "not in the state list";
    // The refused calls above must leave the save data as it was, so the count stays at 2.
    EXPECT_EQ(progress.UnlockedCount(), 2);
}

TEST(MapProgress, RoundsOfUnlockedStatesOnlyRoundOneAlwaysOpen)
{
    const TUSStateMap states = TwelveStates();
    TSaveData data;
    Unlock(data, {2});
    data.roundUnlocked[10 + 3] = 1; // state 2, round 4
    data.roundUnlocked[5] = 1;      // state 1, round 6: state 1 is not unlocked
    data.roundNoOfStars[10 + 3] = 2;
    const TMapProgress progress(data, states);
    struct Case
    {
        int level;
        int round;
        bool available;
    };
    // Round 1 of state 2 is open although its flag was never set, while round 6 of state 1 stays
    // closed despite its flag because the state is locked. Round 11 must be refused by range,
    // since its index would land on the first round of state 3.
    const Case cases[] = {{2, 1, true}, {2, 2, false}, {2, 4, true}, {2, 10, false}, {2, 0, false},
                          {2, 11, false}, {1, 1, false}, {1, 6, false}, {0, 1, false}, {49, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(progress.RoundAvailable(c.level, c.round), c.available) << c.level << "-" << c.round;
    EXPECT_EQ(progress.RoundStars(2, 4), 2);
    // A level outside the campaign yields 0 stars instead of reading past the array.
    EXPECT_EQ(progress.RoundStars(49, 1), 0);
}

TEST(MapProgress, ShopOpensWithTheFirstUnlockedState)
{
    const TUSStateMap states = TwelveStates();
    TSaveData data;
    const TMapProgress progress(data, states);
    EXPECT_FALSE(progress.ShopAvailable());
    // With nothing unlocked the answer is -1, not 0.
    EXPECT_EQ(progress.HighestUnlocked(), -1);
    Unlock(data, {1});
    EXPECT_TRUE(progress.ShopAvailable());
}
