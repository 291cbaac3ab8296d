/*
 * Checks what happens between the end of a round and the next screen: pay, stars, notices, buttons
 * and where each button leads. The tests prepare a TPlayer, pass it with a TRoundResult to Settle,
 * and then call Ok, Skip or Leave. Progress is kept in the player, so a new TRoundResults on the
 * same player still knows what was completed before. The summary belongs to the results object and
 * is read after Settle.
 */
#include "game/campaign/RoundResults.h"

#include "game/campaign/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Adds in single steps because the rounding errors have to build up. Thirteen steps end just under
// 2.3, which turns 1000 points into 2299 and not 2300.
float RaisedBy(int combos)
{
    float bonus = 1.0f;
    for (int step = 0; step < combos; ++step)
        bonus += 0.1f;
    return bonus;
}

// A player in round `round` of state `state` with the round's points and multiplier; `complete` states (the first
// ones) already done.
TPlayer PlayerAt(int state, int round, int points = 1000, float bonus = 1.0f, int complete = 0)
{
    // The cash always starts at 5000 unless a test changes it afterwards, so expected balances are
    // 5000 plus the round's total.
    TPlayer player;
    player.Level = state;
    player.Score = 5000;
    player.roundScore = points;
    player.bonus = bonus;
    player.SaveData.round = round;
    // State n is stored at index n - 1. With 47 complete, only state 48 is still open.
    for (int done = 0; done < complete; ++done)
        player.SaveData.levelComplete[static_cast<size_t>(done)] = 1;
    return player;
}

// The index of a round in the arrays that run over all states, counted from 0 while states and
// rounds count from 1. State 2, round 6 is (2 - 1) x 10 + 6 - 1 = 15.
int Flat(int state, int round)
{
    return (state - 1) * 10 + round - 1;
}

// Gives a failed check a readable word in place of a number. A value outside the enumeration falls
// through to the question mark.
const char* WayName(TResultsWay way)
{
    switch (way)
    {
    case TResultsWay::None:
        return "none";
    case TResultsWay::NextRound:
        return "next round";
    case TResultsWay::SameRound:
        return "same round";
    case TResultsWay::Map:
        return "map";
    case TResultsWay::Store:
        return "store";
    case TResultsWay::Outro:
        return "outro";
    }
    return "?";
}

struct TWayCase
{
    std::string what;
    int state;
    int round;
    int complete; // states complete before the round
    // In the cases' braces: whether the round was won, its stars, and its longest combo.
    TRoundResult result;
    bool skip;
    TResultsNotice notice;
    TResultsWay way; // of OK, or of SKIP when skip is set
    // After a state's tenth round this is 11, one past the last round, whether the round was won
    // or skipped.
    int roundAfter;
    // Compared with both the summary's campaignEnded and the player's gameCompleted, which have to
    // agree.
    int ended;
};

// The campaign ends only when no state is left open. A tenth round won in state 7 with no other
// state complete leads to the map, while state 48 with 47 complete leads to the outro, even by way
// of SKIP.
TEST(RoundResultsTest, WhereTheResultsLead)
{
    const TWayCase cases[] = {
        {"won mid-state", 3, 4, 0, {1, 2, 5}, false, TResultsNotice::None, TResultsWay::NextRound, 5, 0},
        {"won round 10 for the first time", 3, 10, 0, {1, 1, 5}, false, TResultsNotice::StateComplete,
         TResultsWay::Map, 11, 0},
        {"lost: RESTART", 3, 4, 0, {0, 2, 5}, false, TResultsNotice::RoundLost, TResultsWay::SameRound, 4, 0},
        {"lost, skipped", 3, 4, 0, {0, 2, 5}, true, TResultsNotice::RoundLost, TResultsWay::NextRound, 5, 0},
        {"lost round 10, skipped: the map, no notice", 3, 10, 0, {0, 0, 5}, true, TResultsNotice::RoundLost,
         TResultsWay::Map, 11, 0},
        {"the last state's round 10 won", 48, 10, 47, {1, 3, 5}, false, TResultsNotice::StateComplete,
         TResultsWay::Outro, 11, 1},
        {"another state's tenth round, other states still open", 7, 10, 0, {1, 3, 5}, false, TResultsNotice::StateComplete,
         TResultsWay::Map, 11, 0},
        {"the last state's round 10 skipped", 48, 10, 47, {0, 0, 5}, true, TResultsNotice::RoundLost,
         TResultsWay::Outro, 11, 1},
    };
    for (const TWayCase& test : cases)
    {
        TPlayer player = PlayerAt(test.state, test.round, 1000, 1.0f, test.complete);
        TRoundResults results;
        // A reference into results, so campaignEnded below is read as it stands after Ok or Skip.
        const TResultsSummary& summary = results.Settle(player, test.result);
        EXPECT_EQ(summary.notice, test.notice) << test.what;
        const TResultsWay way = test.skip ? results.Skip(player) : results.Ok();
        EXPECT_STREQ(WayName(way), WayName(test.way)) << test.what;
        EXPECT_EQ(player.SaveData.round, test.roundAfter) << test.what;
        EXPECT_EQ(summary.campaignEnded, test.ended) << test.what;
        EXPECT_EQ(player.SaveData.gameCompleted, test.ended) << test.what;
        EXPECT_EQ(player.Level, test.state) << test.what << ": the state is never lowered";
        const std::vector<std::string> buttons = results.Buttons();
        // A lost round has SKIP as its fourth button, and the list keeps that length after the
        // skip.
        EXPECT_EQ(buttons.size(), test.result.won ? 3u : 4u) << test.what;
        EXPECT_EQ(results.Map(player), TResultsWay::Map) << test.what;
        EXPECT_EQ(results.Shop(), TResultsWay::Store) << test.what;
    }
}

TEST(RoundResultsTest, ALostRoundPaysOffersSkipAndASkipUnlocksTheNextRoundWithoutStars)
{
    TPlayer player = PlayerAt(2, 6, 1000, RaisedBy(13));
    player.SaveData.roundNoOfStars[static_cast<size_t>(Flat(2, 6))] = 0;
    TRoundResults results;
    // The 2 stars in the result earn nothing because the round is lost. The total is 1000 x just
    // under 2.3, cut to 2299, and 5000 + 2299 = 7299.
    const TResultsSummary& summary = results.Settle(player, {0, 2, 3});
    EXPECT_EQ(summary.total, 2299);
    EXPECT_EQ(summary.cashBefore, 5000);
    EXPECT_EQ(summary.cashAfter, 7299);
    EXPECT_EQ(summary.stars, 0) << "a lost round flies no stars in";
    EXPECT_EQ(results.Buttons(), (std::vector<std::string>{"OK", "MAP", "SHOP", "SKIP"}));
    // Losing alone must not open round 7, so this is checked before the skip.
    EXPECT_EQ(player.SaveData.roundUnlocked[static_cast<size_t>(Flat(2, 7))], 0);

    EXPECT_EQ(results.Skip(player), TResultsWay::NextRound);
    EXPECT_EQ(player.SaveData.roundUnlocked[static_cast<size_t>(Flat(2, 7))], 1);
    EXPECT_EQ(player.SaveData.roundNoOfStars[static_cast<size_t>(Flat(2, 6))], 0);
    EXPECT_EQ(player.Score, 7299) << "skipping pays nothing more";
    // The second call repeats the answer without acting again: the round stays 7 and does not
    // become 8.
    EXPECT_EQ(results.Skip(player), TResultsWay::NextRound) << "a second skip passes nothing more";
    EXPECT_EQ(player.SaveData.round, 7);
}

// State 48 is the only one open, so winning its tenth round completes the state and the campaign
// at once.
TEST(RoundResultsTest, TheStateCompleteNoticeAndTheCampaignEndComeOnce)
{
    TPlayer player = PlayerAt(48, 10, 1000, 1.0f, 47);
    TRoundResults first;
    first.Settle(player, {1, 3, 0});
    EXPECT_EQ(first.Summary().notice, TResultsNotice::StateComplete);
    EXPECT_EQ(first.Ok(), TResultsWay::Outro);
    EXPECT_EQ(first.Summary().stateStars, 3);

    // The state's tenth round played again, and won again.
    player.SaveData.round = 10;
    // A new object has no memory of the first win, so the missing notice must come from what the
    // player stores. The way is now the map, although gameCompleted stays 1.
    TRoundResults again;
    again.Settle(player, {1, 3, 0});
    EXPECT_EQ(again.Summary().notice, TResultsNotice::None);
    EXPECT_EQ(again.Summary().campaignEnded, 0);
    EXPECT_EQ(again.Ok(), TResultsWay::Map);
    EXPECT_EQ(player.Level, 48);
    EXPECT_EQ(player.SaveData.gameCompleted, 1);
}

TEST(RoundResultsTest, TallyValuesAreGroupedAndTheMultiplierShowsOneDecimalCut)
{
    struct TTallyCase
    {
        std::string what;
        int points;
        float bonus;
        TRoundResult result;
        int cash;
        std::vector<std::pair<std::string, std::string>> values;
    };
    // In the first case 2 stars add 400, and (1000 + 400) x 1.5 = 2100, which brings the cash from
    // 1232467 to 1234567. In the second the multiplier just under 2.3 is cut to x2.2, not rounded.
    // An unknown label gives an empty text.
    const TTallyCase cases[] = {
        {"won, 2 stars, x1.5", 1000, 1.5f, {1, 2, 9}, 1232467,
         {{"COINS_VALUE", "1,000"},
          {"STAR_BONUS_VALUE", "400"},
          {"MULTIPLIER_VALUE", "x1.5"},
          {"ROUND_TOTAL_VALUE", "2,100"},
          {"TOTAL_CASH_VALUE", "1,234,567"},
          {"BIGGEST_COMBO_VALUE", "9"},
          {"NO_SUCH_VALUE", ""}}},
        {"lost, thirteen combos: just under x2.3", 1000, RaisedBy(13), {0, 2, 4}, 0,
         {{"COINS_VALUE", "1,000"},
          {"STAR_BONUS_VALUE", "0"},
          {"MULTIPLIER_VALUE", "x2.2"},
          {"ROUND_TOTAL_VALUE", "2,299"},
          {"TOTAL_CASH_VALUE", "2,299"},
          {"BIGGEST_COMBO_VALUE", "6"}}},
    };
    for (const TTallyCase& test : cases)
    {
        TPlayer player = PlayerAt(5, 3, test.points, test.bonus);
        player.Score = test.cash;
        // Lies between the two rounds' combos, 9 and 4, so the first case shows the round's own 9
        // and the second the earlier 6.
        player.SaveData.highestRun = 6;
        player.SaveData.noOfPerfectsThisLevel = 2;
        TRoundResults results;
        results.Settle(player, test.result);
        for (const auto& [label, text] : test.values)
            EXPECT_EQ(results.ValueText(label, player), text) << test.what << ", " << label;
        EXPECT_EQ(results.ValueText("PERFECTS_THIS_LEVEL_VALUE", player), "2") << test.what;
    }
}

// Settle adds to the state's tallies and Leave decides whether they survive. They are kept only
// when a won round has another one after it in the state.
TEST(RoundResultsTest, LeavingClearsTheStateTalliesAfterItsLastRoundOrALoss)
{
    struct TLeaveCase
    {
        std::string what;
        int round;
        TRoundResult result;
        int cleared;
    };
    const TLeaveCase cases[] = {
        {"won mid-state", 4, {1, 2, 0}, 0},
        {"won the tenth round", 10, {1, 2, 0}, 1},
        {"lost", 4, {0, 0, 0}, 1},
    };
    for (const TLeaveCase& test : cases)
    {
        TPlayer player = PlayerAt(5, test.round);
        player.SaveData.noOfPerfectsThisLevel = 3;
        player.SaveData.noOfStarsOnLevel = 11;
        TRoundResults results;
        results.Settle(player, test.result);
        // Checked before Leave, which may clear the tallies: a win with 2 stars makes 13 of the
        // 11, a loss leaves 11.
        EXPECT_EQ(player.SaveData.noOfStarsOnLevel, 11 + (test.result.won ? test.result.stars : 0)) << test.what;
        results.Leave(player);
        EXPECT_EQ(player.SaveData.noOfPerfectsThisLevel, test.cleared ? 0 : 3) << test.what;
        // PlayerAt sets no levelScore, but after a win in mid-state it must not be 0 here.
        EXPECT_EQ(player.SaveData.levelScore == 0, test.cleared == 1) << test.what;
    }
}

// Only the number after the last hyphen is replaced, so new-york keeps its own. Round 11, the
// value left after a tenth round, is held at 10 and names no file beyond the state.
TEST(RoundResultsTest, RoundFilesStayInTheirState)
{
    EXPECT_EQ(TRoundResults::RoundFile("texas-4", 5), "texas-5");
    EXPECT_EQ(TRoundResults::RoundFile("new-york-9", 10), "new-york-10");
    EXPECT_EQ(TRoundResults::RoundFile("maine-10", 11), "maine-10");
}
} // namespace
