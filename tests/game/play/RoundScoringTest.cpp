/*
 * Checks how points, the combo multiplier and the star bar follow from a run of played cards. The
 * round tests fill in the fixture's setup before Start, then click table ids in order and compare
 * each returned TRoundEvent with the running totals in Score and Bar. The last card listed in
 * Start's second argument opens the discard pile, so a run begun on "spades 1" can start with a 2.
 * Mark arithmetic and the stars needed per state are tested directly, without dealing a round.
 */
#include "game/play/RoundRules.h"

#include "RoundFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Seven touching cards played in order onto an ace of spades: same-suit plays at the third, fifth and sixth card
// and a combo at the sixth. A jack stays behind, so no card is ever alone (no coin).
const std::vector<std::pair<std::string, int>> RunOfSeven = {{"hearts", 2}, {"clubs", 3},    {"clubs", 4},
                                                             {"hearts", 5}, {"hearts", 6},   {"hearts", 7},
                                                             {"diamonds", 8}, {"spades", 11}};

// One row per mode. The scores are running totals, so one card's points are the difference of two
// neighbours: in the Hard row the third card earns 45 - 15 = 30, which is 15 doubled.
struct TRunCase
{
    std::string what;
    int gameMode;
    int quick;
    std::vector<int> scores; // the round score after each card
    float bonus;             // the multiplier at the end
};

class RunScoringTest : public testing::TestWithParam<TRunCase>
{
};

TEST_P(RunScoringTest, CardPointsGrowSameSuitMultipliesAndTheSixthCardIsACombo)
{
    const TRunCase& test = GetParam();
    TRoundFixture round;
    round.setup.gameMode = test.gameMode;
    round.setup.quick = test.quick;
    TRoundRules& rules = round.Start(TouchingRow(RunOfSeven), "spades 1");
    for (int id = 0; id < 7; ++id)
    {
        const TRoundEvent played = rules.ClickTable(id);
        // A refused card would shift every later total, so this ends the test instead of letting
        // the loop go on.
        ASSERT_EQ(played.kind, TRoundEventKind::Played) << test.what << ", card " << id;
        EXPECT_EQ(rules.Score().roundScore, test.scores[id]) << test.what << ", card " << id;
        EXPECT_EQ(played.points, test.scores[id] - (id ? test.scores[id - 1] : 0)) << test.what << ", card " << id;
        // Quick play still returns Played events, but they carry no combo, praise or suit bonus.
        const bool scoring = test.quick == 0;
        EXPECT_EQ(played.combo, scoring && id >= 5) << test.what << ", card " << id;
        EXPECT_EQ(played.praise, scoring && id == 5 ? 1 : 0) << test.what << ", card " << id;
        EXPECT_EQ(played.suitBonus, scoring && (id == 2 || id == 4 || id == 5)) << test.what << ", card " << id;
        EXPECT_FALSE(played.isolated) << test.what << ", card " << id;
    }
    // Cards 5 and 6 each add one 0.1f step. The expected value is built by the same float
    // additions, which is why an exact comparison holds.
    EXPECT_EQ(rules.Score().bonus, test.bonus) << test.what;
    EXPECT_EQ(rules.Score().runTotal, 7) << test.what << ": the run counts in every mode";
    // Each played card adds two halves, so seven cards give 14.
    EXPECT_EQ(rules.Bar().halves, 14) << test.what << ": the bar runs in every mode";
}

// The Hard row adds up as 5, 10, 15 x2, 20, 25 x2, 30 x2 + combo 2, 35 + combo 2. Case names come
// from the index because the descriptions contain spaces, which gtest does not accept in a test
// name.
INSTANTIATE_TEST_SUITE_P(
    Modes, RunScoringTest,
    testing::Values(
        // 15, 20, 25 x2, 30, 35 x2, 40 x2 + combo 2, 45 + combo 2
        TRunCase{"Casual", 1, 0, {15, 35, 85, 115, 185, 267, 314}, 1.0f + 0.1f + 0.1f},
        // 10, 15, 20 x1.5, 25, 30 x1.5, 35 x1.5 = 52.5 keeps 177 of 177.5, + 2, 40 + 2
        TRunCase{"Normal keeps the whole part", 2, 0, {10, 25, 55, 80, 125, 179, 221}, 1.0f + 0.1f + 0.1f},
        TRunCase{"Hard", 3, 0, {5, 15, 45, 65, 115, 177, 214}, 1.0f + 0.1f + 0.1f},
        TRunCase{"quick play scores nothing", 1, 1, {0, 0, 0, 0, 0, 0, 0}, 1.0f}),
    [](const testing::TestParamInfo<TRunCase>& info) { return "case" + std::to_string(info.index); });

// An ascending chain from the 2 that wraps from the king to the ace, in alternating suits, each card touching the
// next. Play all but the last, so no card is ever alone (no coin).
std::string Chain(int length)
{
    std::vector<std::pair<std::string, int>> cards;
    // i = 0 gives 1 % 13 + 1 = 2, i = 11 gives the king, and i = 12 gives 13 % 13 + 1 = 1, the
    // ace.
    for (int i = 0; i < length; ++i)
        cards.push_back({i % 2 ? "hearts" : "clubs", (i + 1) % 13 + 1});
    return TouchingRow(cards);
}

// Eighteen of the nineteen cards are played and the combo starts at the sixth, which leaves 18 - 5
// = 13 steps. Alternating suits keep the same-suit multiplier out of the total.
TEST(ComboTest, ThirteenComboStepsRaiseA32BitMultiplierJustShortOf2Point3)
{
    TRoundFixture round;
    TRoundRules& rules = round.Start(Chain(19), "spades 1");
    std::vector<int> praise;
    for (int id = 0; id < 18; ++id)
    {
        const TRoundEvent played = rules.ClickTable(id);
        ASSERT_EQ(played.kind, TRoundEventKind::Played) << id;
        if (played.praise)
            praise.push_back(played.praise);
    }
    // The steps are added one at a time because float rounding builds up along the way; 1.0f + 13
    // * 0.1f could round to a different value and fail the exact comparison.
    float expected = 1.0f;
    for (int step = 0; step < 13; ++step)
        expected += 0.1f;
    EXPECT_EQ(rules.Score().bonus, expected);
    EXPECT_LT(static_cast<double>(rules.Score().bonus), 2.3);
    EXPECT_EQ(static_cast<int>(static_cast<double>(rules.Score().bonus) * 10), 22) << "shown as x2.2";
    EXPECT_EQ(praise, (std::vector<int>{1, 2, 3}));
    // 10 + 15 + ... + 50 for nine cards, then 50 for nine more, and 2 for each combo card.
    EXPECT_EQ(rules.Score().roundScore, 270 + 9 * 50 + 13 * 2);
    EXPECT_FLOAT_EQ(rules.Score().comboPitch, 1.0f + 13 * 0.01f);
    EXPECT_EQ(rules.Score().highestRunThisHand, 18);
}

TEST(ComboTest, ADrawEndsTheRunAndTheMicrowaveMakesFiveAComboRun)
{
    // With the microwave a fifth card in a row would be a combo, so a draw that failed to end the
    // run would show up at card 4.
    TRoundFixture round;
    round.setup.items.microwave = 1;
    // The ace is turned over first and the draw then brings the 7 of diamonds, on which card 4, a
    // 6 of clubs, can be played.
    TRoundRules& rules = round.Start(Chain(6), "diamonds 7, spades 1");
    for (int id = 0; id < 4; ++id)
        ASSERT_EQ(rules.ClickTable(id).kind, TRoundEventKind::Played);
    // The four cards earned 10, 15, 20 and 25; cardPoints already holds what the next one would
    // earn.
    EXPECT_EQ(rules.Score().cardPoints, 30);
    ASSERT_EQ(rules.Draw().kind, TRoundEventKind::Drew);
    EXPECT_EQ(rules.Score().runTotal, 0);
    EXPECT_EQ(rules.Score().cardPoints, 10);
    EXPECT_EQ(rules.Score().highestRunThisHand, 4);
    const TRoundEvent after = rules.ClickTable(4);
    ASSERT_EQ(after.kind, TRoundEventKind::Played);
    EXPECT_FALSE(after.combo) << "a fifth card after a draw starts a new run";
    EXPECT_EQ(after.cardPoints, 10);
    EXPECT_EQ(rules.Score().bonus, 1.0f);

    // The same five cards without a draw, as the counterpart: here the fifth does make the combo.
    TRoundFixture microwave;
    microwave.setup.items.microwave = 1;
    TRoundRules& five = microwave.Start(Chain(6), "spades 1");
    for (int id = 0; id < 4; ++id)
        ASSERT_FALSE(five.ClickTable(id).combo);
    const TRoundEvent fifth = five.ClickTable(4);
    EXPECT_TRUE(fifth.combo);
    EXPECT_EQ(fifth.comboRun, 5);
    EXPECT_EQ(fifth.praise, 1);
}

// --- The star bar ---------------------------------------------------------------------------------------------------

struct TMarkCase
{
    int gameMode;
    int marks[3];
    int cardsFor[3]; // cards of a 24-card table that light each star on a 400 bar
};

TEST(StarBarTest, MarksByModeAreReachedInWholeShares)
{
    const TMarkCase cases[] = {
        {1, {100, 200, 300}, {6, 12, 18}},
        {2, {150, 250, 350}, {9, 15, 21}},
        {3, {180, 280, 380}, {11, 17, 23}},
    };
    for (const TMarkCase& test : cases)
    {
        TStarBar bar = TStarBar::For(400, 24, test.gameMode);
        for (int star = 0; star < 3; ++star)
        {
            EXPECT_EQ(bar.marks[star], test.marks[star]) << "mode " << test.gameMode;
            // One half short of the card that should light the star. In mode 3 the first mark is
            // 180 / 400 * 48 = 21.6 halves, so 21 halves are too few and 22, eleven whole cards,
            // are enough.
            bar.halves = 2 * test.cardsFor[star] - 1;
            EXPECT_FALSE(bar.Reached(star)) << "mode " << test.gameMode << ", star " << star;
            bar.halves = 2 * test.cardsFor[star];
            EXPECT_TRUE(bar.Reached(star)) << "mode " << test.gameMode << ", star " << star;
            EXPECT_EQ(bar.StarsLit(), star + 1) << "mode " << test.gameMode;
        }
        bar.halves = 48;
        EXPECT_FLOAT_EQ(bar.Fill(), 400.0f);
        bar.Add(5);
        EXPECT_EQ(bar.halves, 48) << "the bar never overfills";
        bar.Add(-100);
        EXPECT_EQ(bar.halves, 0);
    }
}

TEST(StarBarTest, SixCardsOfATwentyFourCardTableLightTheFirstCasualStar)
{
    TRoundFixture round;
    round.setup.gameMode = 1;
    TRoundRules& rules = round.Start(Chain(24), "spades 1");
    for (int id = 0; id < 5; ++id)
        ASSERT_EQ(rules.ClickTable(id).kind, TRoundEventKind::Played);
    EXPECT_EQ(rules.Stars(), 0);
    ASSERT_EQ(rules.ClickTable(5).kind, TRoundEventKind::Played);
    EXPECT_EQ(rules.Stars(), 1);
    // Six cards are 12 of 48 halves, a quarter of 400, which lands exactly on the first Casual
    // mark.
    EXPECT_FLOAT_EQ(rules.Bar().Fill(), 100.0f);
    // Undo takes the card's share back and puts the star out.
    ASSERT_EQ(rules.Undo().kind, TRoundEventKind::Undone);
    EXPECT_EQ(rules.Stars(), 0);
}

TEST(StarBarTest, StarsNeededByState)
{
    // The pairs sit on both sides of each step: 15 and 16, then 31 and 32.
    const std::pair<int, int> cases[] = {{1, 1}, {15, 1}, {16, 2}, {31, 2}, {32, 3}, {48, 3}};
    for (const auto& [state, stars] : cases)
        EXPECT_EQ(TRoundSetup::StarsNeededFor(state), stars) << "state " << state;
}
} // namespace
