/*
 * Checks the packed rank counts of TRankLanes against plain loops that do the same sums one rank
 * at a time. Count vectors go in through one helper and come back through another, so each
 * operation is compared as an ordinary vector of 15 entries. Ranks use entries 1 to 13; entries 0
 * and 14 are borders. The last test ties the neighbour operation to RankGoesOn, the rule used in
 * play.
 */
#include "RankLanes.h"
#include "game/play/RankRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// counts[r] for ranks 1 to 13, as a plain array and as lanes.
TRankLanes Lanes(const std::vector<int>& counts)
{
    // Starts from zero so the border lanes stay empty: the loop copies ranks 1 to 13 only,
    // whatever the vector holds at 0 or 14.
    TRankLanes::TBytes bytes{};
    for (size_t r = 1; r < counts.size() && r <= 13; ++r) {
        bytes[r] = static_cast<std::uint8_t>(counts[r]);
    }
    return TRankLanes(bytes);
}

std::vector<int> Counts(const TRankLanes& lanes)
{
    // The borders are read back as well, so a count that spills into lane 0 or 14 fails the
    // comparison.
    std::vector<int> counts(15);
    for (int r = 0; r <= 14; ++r) {
        counts[r] = lanes[r];
    }
    return counts;
}

// The same operations written rank by rank.
std::vector<int> PlainNeighbours(const std::vector<int>& c, bool wrap)
{
    std::vector<int> out(15);
    for (int r = 1; r <= 13; ++r) {
        // Without the wrap the end ranks look at the empty borders. With 4 cards of rank 1 and 3
        // of rank 13, the wrap gives rank 1 a sum of 3 and rank 13 a sum of 4; without it both get
        // 0.
        const int down = r == 1 ? (wrap ? 13 : 0) : r - 1;
        const int up = r == 13 ? (wrap ? 1 : 14) : r + 1;
        out[r] = c[down] + c[up];
    }
    return out;
}

} // namespace

TEST(RankLanes, WordOperationsMatchThePlainRankByRankSums)
{
    const std::vector<std::vector<int>> cases = {
        {0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0},  // only the ends
        {0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 1, 2, 3, 4, 0},  // a gap in the middle
        {0, 17, 17, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // a squeezed deck: every card in three ranks
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0},
    };
    for (const std::vector<int>& c : cases) {
        const TRankLanes lanes = Lanes(c);
        EXPECT_EQ(Counts(lanes), c);
        for (bool wrap : {false, true}) {
            EXPECT_EQ(Counts(lanes.Neighbours(wrap)), PlainNeighbours(c, wrap)) << "wrap " << wrap;
        }
        std::vector<int> running(15), odd(15), even(15);
        unsigned nonZero = 0;
        for (int r = 1; r <= 13; ++r) {
            running[r] = running[r - 1] + c[r];
            odd[r] = r % 2 ? c[r] : 0;
            even[r] = r % 2 ? 0 : c[r];
            nonZero |= c[r] ? 1u << r : 0u;
        }
        // The running sum carries on into the upper border, so lane 14 must hold the total, 52 for
        // the squeezed deck.
        running[14] = running[13];
        EXPECT_EQ(Counts(lanes.RunningSums()), running);
        EXPECT_EQ(Counts(lanes.OddRanks()), odd);
        EXPECT_EQ(Counts(lanes.EvenRanks()), even);
        EXPECT_EQ(lanes.NonZero(), nonZero);

        // Against the second case this has lanes that are smaller, equal and larger (1 and 2, 3
        // and 3, 4 and 0), so Min is tried on each outcome, and in both argument orders.
        const TRankLanes other = Lanes({0, 2, 9, 3, 0, 5, 3, 0, 1, 2, 4, 4, 0, 1, 0});
        const std::vector<int> o = Counts(other);
        std::vector<int> smaller(15), sum(15);
        for (int r = 0; r <= 14; ++r) {
            smaller[r] = std::min(c[r], o[r]);
            sum[r] = c[r] + o[r];
        }
        EXPECT_EQ(Counts(TRankLanes::Min(lanes, other)), smaller);
        EXPECT_EQ(Counts(TRankLanes::Min(other, lanes)), smaller);
        EXPECT_EQ(Counts(lanes + other), sum);
    }
}

TEST(RankLanes, AddAndClearTouchOnlyTheirRanks)
{
    TRankLanes lanes = Lanes({0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0});
    lanes.Add(13, 3);
    lanes.Add(1, 2);
    // Both ends of the range are included: ranks 5 and 8 are emptied, 4 and 9 keep their card.
    lanes.Clear(5, 8);
    EXPECT_EQ(Counts(lanes), (std::vector<int>{0, 3, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 4, 0}));
    lanes.Clear(1, 13);
    EXPECT_EQ(lanes.NonZero(), 0u);
}

TEST(RankLanes, NeighboursAreTheRanksTheRoundLetsGoOnEachOther)
{
    // The solver's bound counts the cards of neighbouring ranks; they must be the ranks the round's rule lets go on
    // a card, with the wrap and without.
    for (bool wrap : {false, true}) {
        for (int rank = 1; rank <= 13; ++rank) {
            std::vector<int> one(15);
            one[rank] = 1;
            const std::vector<int> neighbours = Counts(Lanes(one).Neighbours(wrap));
            // The card's own rank is among the tops, so the rule must refuse equal ranks just as
            // the lanes do.
            for (int top = 1; top <= 13; ++top) {
                EXPECT_EQ(neighbours[top] == 1, RankGoesOn(rank, top, wrap))
                    << "rank " << rank << " on " << top << (wrap ? " with" : " without") << " the wrap";
            }
        }
    }
}
