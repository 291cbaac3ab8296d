#include "LevelFixture.h"

#include "Deal.h"
#include "DealSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A deal written as the ranks of the table's ordinary cards (document order), the first discard, then the stock;
// the rest of the 52 cards are the filler rank, chosen so it fits nothing on the table.
std::vector<int> Ranks(std::vector<int> ranks, int filler)
{
    ranks.resize(52, filler);
    return ranks;
}

struct TSolverCase {
    const char* what;
    const char* layout;
    std::vector<int> deal;
    int filler;
    bool clearedWithWrap;
    int mostWithWrap;
    bool clearedWithoutWrap;
    int mostWithoutWrap;
    int mostWithHats; // with the wrap
};

// Far apart cards never touch: x steps of 200.
const TSolverCase SolverCases[] = {
    {"one card one above the discard", "100 100 1", {5, 4}, 9, true, 1, true, 1, 1},
    {"king on an ace only with the wrap", "100 100 1", {13, 1}, 7, true, 1, false, 0, 1},
    {"ace on a king only with the wrap", "100 100 1", {1, 13}, 7, true, 1, false, 0, 1},
    {"equal rank does not fit", "100 100 1", {5, 5}, 9, false, 0, false, 0, 0},
    {"a run of three", "100 100 1; 300 100 1; 500 100 1", {6, 7, 8, 5}, 11, true, 3, true, 3, 3},
    {"a covered card waits for the card on it", "100 100 1; 100 140 2", {4, 6, 5, 3}, 11, true, 2, true, 2, 2},
    {"without the stock card it stays", "100 100 1; 100 140 2", {4, 6, 5}, 11, false, 1, false, 1, 1},
    {"the stock is drawn in order", "100 100 1; 300 100 1", {2, 9, 5, 3, 8}, 12, true, 2, true, 2, 2},
    {"a hat on a card that cannot be played", "100 100 1 chef; 300 100 1", {9, 2, 3}, 6, false, 1, false, 1, -1},
    {"a hat on the card that is played", "100 100 1; 300 100 1 chef", {9, 2, 3}, 6, false, 1, false, 1, 1},
    // Playing the 4 first digs out the 3 and keeps the 6 for the 7 in the stock; the 6 first strands the 4.
    {"the right order clears", "100 100 2; 100 140 3; 400 100 3", {3, 4, 6, 5, 7}, 11, true, 3, true, 3, 3},
    // The grease lies on the open 4; its spray card lies under the 9, which needs the 8 from the stock.
    {"a blocker waits for its tool", "100 100 1 grease; 400 100 1 tool:grease; 400 140 2", {4, 9, 5, 8, 3}, 11, true,
     2, true, 2, 2},
    {"no way to the tool", "100 100 1 grease; 400 100 1 tool:grease; 400 140 2", {4, 9, 5, 3}, 11, false, 0, false,
     0, 0},
    {"a blocker without its tool never plays", "100 100 1 grease", {4, 5}, 11, false, 0, false, 0, 0},
};

TEST(DealSolver, HandMadeDeals)
{
    for (const TSolverCase& test : SolverCases) {
        const TTableLayout layout = LayoutFromText(test.layout);
        TDealSolver solver(layout, TCardSize{});
        const std::vector<int> ranks = Ranks(test.deal, test.filler);
        const TSolveResult wrap = solver.Solve(ranks, TWrap::KingAce);
        const TSolveResult plain = solver.Solve(ranks, TWrap::None);
        EXPECT_EQ(wrap.cleared, test.clearedWithWrap) << test.what;
        EXPECT_EQ(wrap.mostCards, test.mostWithWrap) << test.what;
        EXPECT_EQ(wrap.mostCardsWithHats, test.mostWithHats) << test.what;
        EXPECT_EQ(plain.cleared, test.clearedWithoutWrap) << test.what;
        EXPECT_EQ(plain.mostCards, test.mostWithoutWrap) << test.what;
    }
}

TEST(DealSolver, ReachAgreesWithTheBestCount)
{
    // Three peaks of a classic table; for every sampled deal, the star target is reachable exactly when the best
    // count with every hat collected meets it.
    const TTableLayout layout = LayoutFromText(
        "200 100 1 chef; 500 100 1; 800 100 1;"
        "151 172 2; 249 172 2; 451 172 2; 549 172 2; 751 172 2; 849 172 2;"
        "102 244 3; 200 244 3; 298 244 3; 402 244 3; 500 244 3; 598 244 3; 702 244 3; 800 244 3; 898 244 3");
    TDealSolver solver(layout, TCardSize{});
    TRandom random(99);
    int reached = 0, asked = 0;
    for (int deal = 0; deal < 60; ++deal) {
        const std::vector<int> ranks = TDeal::Ranks(TDeal::Shuffled(random));
        for (TWrap wrap : {TWrap::KingAce, TWrap::None}) {
            const TSolveResult result = solver.Solve(ranks, wrap);
            for (int needed : {6, 12, 17, 18}) {
                const bool reach = solver.CanReach(ranks, wrap, needed);
                EXPECT_EQ(reach, result.mostCardsWithHats >= needed) << "deal " << deal << ", " << needed << " cards";
                reached += reach;
                ++asked;
            }
            EXPECT_EQ(result.cleared, result.mostCards == 18) << "deal " << deal;
        }
        // The wrap only adds moves.
        EXPECT_GE(solver.Solve(ranks, TWrap::KingAce).mostCards, solver.Solve(ranks, TWrap::None).mostCards);
    }
    // The sample holds both kinds of deal, so the comparison above means something.
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, asked);
}

TEST(Deal, ShuffleIsAPermutationAndRepeatsForASeed)
{
    TRandom first(7), second(7);
    const std::vector<int> deal = TDeal::Shuffled(first);
    EXPECT_EQ(deal, TDeal::Shuffled(second));
    std::vector<int> sorted = deal;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(sorted[i], i);
    }
    EXPECT_NE(deal, TDeal::Shuffled(first));
}

} // namespace
