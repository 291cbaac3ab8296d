/*
 * Checks how a finished round turns into cash and progress: the payout and running totals first,
 * then stars, unlocks and the move to the next round. The settlement calls change the player in
 * place, so the tests read results from that same player's save data. States and rounds count from
 * 1 but the save arrays from 0, so a round lies at (state - 1) * 10 + (round - 1).
 */
#include "game/campaign/RoundSettlement.h"

#include "game/campaign/Player.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Adds 0.1f step by step instead of multiplying, so the rounding error of the float additions
// builds up. Thirteen steps land just below 2.3, and 1000 points then pay 2299, not 2300.
float RaisedBy(int combos)
{
    float bonus = 1.0f;
    for (int step = 0; step < combos; ++step)
        bonus += 0.1f;
    return bonus;
}

struct TPayCase
{
    std::string what;
    int points;
    float bonus;
    TRoundResult result;
    int total;
};

TEST(RoundSettlementTest, PaysPointsAndStarBonusTimesTheMultiplierWholePartNeverBelowZero)
{
    // The star bonus is added before multiplying and the fraction is cut off: (1000 + 2 * 200) *
    // 1.5 = 2100. A negative product such as -60 * 1.3 = -78 pays 0.
    const TPayCase cases[] = {
        {"won, 2 stars, x1.5", 1000, 1.5f, {1, 2, 4}, 2100},
        {"lost, thirteen combos: just under x2.3", 1000, RaisedBy(13), {0, 2, 4}, 2299},
        {"lost rounds earn no star bonus", 1000, 1.0f, {0, 3, 0}, 1000},
        {"won with no star", 345, 1.2f, {1, 0, 0}, 414},
        {"undos cost more than the round earned", -60, 1.3f, {0, 0, 0}, 0},
    };
    for (const TPayCase& test : cases)
    {
        TPlayer player;
        player.Score = 5000;
        player.roundScore = test.points;
        player.bonus = test.bonus;
        player.TimeTaken = 125.7f;
        player.SaveData.TimeTakenLevel = 10;
        player.SaveData.highestRun = 3;
        const TSettledScore score = TRoundSettlement::CalcScore(player, test.result);
        EXPECT_EQ(score.total, test.total) << test.what;
        EXPECT_EQ(score.points, test.points) << test.what;
        EXPECT_EQ(score.starBonus, test.result.won ? test.result.stars * 200 : 0) << test.what;
        EXPECT_EQ(player.Score, 5000 + test.total) << test.what;
        EXPECT_EQ(player.roundScore, test.total) << test.what;
        EXPECT_EQ(player.SaveData.levelScore, test.total) << test.what;
        // Only the whole part of the time counts: 10 + 125.7 gives 135.
        EXPECT_EQ(player.SaveData.TimeTakenLevel, 135) << test.what;
        EXPECT_EQ(player.SaveData.highestRun, test.result.highestRun > 3 ? test.result.highestRun : 3) << test.what;
    }
}

TPlayer InState(int state, int round)
{
    TPlayer player;
    player.Level = state;
    player.SaveData.round = round;
    return player;
}

TEST(RoundSettlementTest, AWonRoundKeepsTheBestStarsAndUnlocksTheNext)
{
    TPlayer player = InState(3, 4);
    const int index = 2 * 10 + 3;
    TRoundMove move = TRoundSettlement::Settle(player, {1, 2, 0});
    EXPECT_EQ(player.SaveData.roundNoOfStars[index], 2);
    EXPECT_EQ(player.SaveData.round, 5);
    EXPECT_EQ(player.SaveData.roundUnlocked[index + 1], 1);
    EXPECT_EQ(move.toMap, 0);

    // The win moved the round on to 5, so it is set back to replay the same entry.
    player.SaveData.round = 4;
    TRoundSettlement::Settle(player, {1, 1, 0});
    EXPECT_EQ(player.SaveData.roundNoOfStars[index], 2) << "a replay with fewer stars keeps the better count";

    player.SaveData.round = 4;
    const int roundBefore = player.SaveData.round;
    move = TRoundSettlement::Settle(player, {0, 3, 0});
    EXPECT_EQ(player.SaveData.round, roundBefore) << "a lost round does not move on";
    EXPECT_EQ(player.SaveData.roundNoOfStars[index], 2);
}

TEST(RoundSettlementTest, TheTenthRoundCompletesTheStateOnce)
{
    TPlayer player = InState(48, 10);
    TRoundMove move = TRoundSettlement::Settle(player, {1, 3, 0});
    EXPECT_EQ(move.stateCompleted, 1);
    EXPECT_EQ(move.toMap, 1);
    EXPECT_EQ(player.SaveData.levelComplete[47], 1);
    // State 48, round 10 maps to 47 * 10 + 9 = 479.
    EXPECT_EQ(player.SaveData.roundNoOfStars[479], 3);
    EXPECT_EQ(player.SaveData.roundUnlocked[480], 0) << "the spare entry after the last round stays untouched";

    player.SaveData.round = 10;
    move = TRoundSettlement::Settle(player, {1, 3, 0});
    EXPECT_EQ(move.stateCompleted, 0) << "winning it again shows no notice";
    EXPECT_EQ(move.toMap, 1);
}

TEST(RoundSettlementTest, SkippingALostRoundUnlocksTheNextWithoutStars)
{
    TPlayer player = InState(1, 1);
    TRoundSettlement::Settle(player, {0, 2, 0});
    const TRoundMove move = TRoundSettlement::MoveRound(player, 2, 0);
    EXPECT_EQ(move.stateCompleted, 0);
    // The lost result carried two stars, yet none are stored.
    EXPECT_EQ(player.SaveData.roundNoOfStars[0], 0);
    EXPECT_EQ(player.SaveData.roundUnlocked[1], 1);
    EXPECT_EQ(player.SaveData.round, 2);
}

TEST(RoundSettlementTest, StateAndRoundOutOfRangeAreClampedBeforeUse)
{
    // Both zeros are raised to 1, so the win lands at index 0 and moves on to round 2.
    TPlayer player = InState(0, 0);
    TRoundSettlement::Settle(player, {1, 1, 0});
    EXPECT_EQ(player.SaveData.roundNoOfStars[0], 1);
    EXPECT_EQ(player.SaveData.round, 2);

    // These are lowered to state 48, round 10, which is index 479 and leads to the map.
    player = InState(99, 14);
    const TRoundMove move = TRoundSettlement::Settle(player, {1, 2, 0});
    EXPECT_EQ(player.SaveData.roundNoOfStars[479], 2);
    EXPECT_EQ(move.toMap, 1);
}
} // namespace
