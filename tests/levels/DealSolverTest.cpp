#include "LevelFixture.h"

#include "Deal.h"
#include "DealSolver.h"
#include "game/play/RankRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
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
    // Cases where a bound that counts ranks could cut a line that works, or keep one that cannot.
    {"a 7 and an 8 with nothing to start on", "100 100 1; 300 100 1", {7, 8, 3}, 11, false, 0, false, 0, 0},
    {"a 7 and an 8 started from a stock 6", "100 100 1; 300 100 1", {7, 8, 3, 6}, 11, true, 2, true, 2, 2},
    {"three 5s with one 4 and one 6 to land on", "100 100 1; 300 100 1; 500 100 1", {5, 5, 5, 4, 6}, 11, false, 2,
     false, 2, 2},
    {"a run through the wrap from the top card", "100 100 1; 300 100 1", {1, 2, 13}, 9, true, 2, false, 0, 2},
    {"both wrap steps in one run", "100 100 1; 300 100 1; 500 100 1", {13, 1, 13, 12}, 9, true, 3, false, 1, 3},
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

// The rules written out plainly and searched exhaustively, with every move tried (taking a tool too), for small
// tables: what the solver's cut-offs must never change.
class TPlainSolver {
public:
    TPlainSolver(const TTableLayout& layout, const std::vector<int>& ranks, bool wrap)
        : layout(layout), covers(layout.CoverMasks(TCardSize{})), wrap(wrap), rank(layout.cards.size(), 0),
          partner(layout.cards.size(), -1)
    {
        std::map<TFood, std::vector<int>> tools;
        size_t next = 0;
        for (size_t i = 0; i < layout.cards.size(); ++i) {
            const TTableCard& card = layout.cards[i];
            if (card.IsTool()) {
                tools[card.tool].push_back(static_cast<int>(i));
            } else {
                rank[i] = ranks[next++];
                ordinary |= std::uint64_t{1} << i;
            }
            hats |= std::uint64_t{card.chef} << i;
        }
        stock.assign(ranks.begin() + static_cast<long>(next), ranks.end());
        std::map<TFood, size_t> used;
        for (size_t i = 0; i < layout.cards.size(); ++i) {
            const TFood food = layout.cards[i].blocker;
            if (food != TFood::None && used[food] < tools[food].size()) {
                const int tool = tools[food][used[food]++];
                partner[i] = tool;
                partner[tool] = static_cast<int>(i);
            }
        }
    }

    // (most ordinary cards played, most with every hat collected or -1)
    std::pair<int, int> Best() { return Best(0, 1, stock[0]); }

private:
    bool Open(std::uint64_t removed, int i) const { return (covers[i] & ~removed) == 0 && !(removed >> i & 1); }

    std::pair<int, int> Best(std::uint64_t removed, int position, int top)
    {
        const auto key = std::make_tuple(removed, position, top);
        if (const auto found = memo.find(key); found != memo.end()) {
            return found->second;
        }
        const int played = std::popcount(removed & ordinary);
        std::pair<int, int> best = {played, (removed & hats) == hats ? played : -1};
        auto take = [&best](std::pair<int, int> child) {
            best = {std::max(best.first, child.first), std::max(best.second, child.second)};
        };
        for (int i = 0; i < static_cast<int>(layout.cards.size()); ++i) {
            if (!Open(removed, i)) {
                continue;
            }
            const TTableCard& card = layout.cards[i];
            const std::uint64_t bit = std::uint64_t{1} << i;
            if (card.IsTool()) {
                if (partner[i] >= 0 && Open(removed, partner[i])) {
                    take(Best(removed | bit, position, top));
                }
                continue;
            }
            const bool blocked = card.blocker != TFood::None && (partner[i] < 0 || !(removed >> partner[i] & 1));
            if (!blocked && RankGoesOn(rank[i], top, wrap)) {
                take(Best(removed | bit, position, rank[i]));
            }
        }
        if (position < static_cast<int>(stock.size())) {
            take(Best(removed, position + 1, stock[position]));
        }
        memo[key] = best;
        return best;
    }

    struct TKeyHash {
        size_t operator()(const std::tuple<std::uint64_t, int, int>& key) const
        {
            return std::hash<std::uint64_t>()(std::get<0>(key) * 131 + std::get<1>(key) * 16 + std::get<2>(key));
        }
    };

    const TTableLayout& layout;
    std::vector<std::uint64_t> covers;
    bool wrap;
    std::vector<int> rank;
    std::vector<int> partner; // blocked card <-> its tool card
    std::vector<int> stock;
    std::uint64_t ordinary = 0;
    std::uint64_t hats = 0;
    std::unordered_map<std::tuple<std::uint64_t, int, int>, std::pair<int, int>, TKeyHash> memo;
};

// A small random table: cards on a few rows of a narrow grid so that many overlap, some hats, and now and then a
// blocker with its tool hidden under another card.
TTableLayout SmallTable(TLevelRandom& random)
{
    TTableLayout layout;
    const int count = 7 + random.Below(5);
    for (int i = 0; i < count; ++i) {
        TTableCard card;
        card.x = 100 + 49 * random.Below(7);
        card.y = 100 + 36 * random.Below(4);
        card.z = 1 + random.Below(6);
        card.chef = random.Below(5) == 0;
        layout.cards.push_back(card);
    }
    if (random.Below(2) == 0) {
        const TFood food = random.Below(2) == 0 ? TFood::Grease : TFood::Onion;
        layout.cards[random.Below(count)].blocker = food;
        TTableCard& tool = layout.cards[random.Below(count)];
        if (tool.blocker == TFood::None) {
            tool.tool = food;
            tool.chef = false;
        }
    }
    return layout;
}

TEST(DealSolver, AgreesWithAPlainSearchOnSmallTables)
{
    TLevelRandom random(4711);
    int cleared = 0, solved = 0;
    for (int table = 0; table < 40; ++table) {
        const TTableLayout layout = SmallTable(random);
        TDealSolver solver(layout, TCardSize{});
        for (int deal = 0; deal < 6; ++deal) {
            // Few distinct ranks make long runs and many ways to play, where the cut-offs have the most to do: some
            // deals hold only 4 to 8, some only jack to 2 (round the king-ace wrap).
            std::vector<int> ranks = TDeal::Ranks(TDeal::Shuffled(random));
            for (int& r : ranks) {
                r = deal % 3 == 0 ? r : deal % 3 == 1 ? r % 5 + 4 : (r % 5 + 10) % 13 + 1;
            }
            for (const bool wrap : {true, false}) {
                TPlainSolver plain(layout, ranks, wrap);
                const auto [most, mostWithHats] = plain.Best();
                const TSolveResult result = solver.Solve(ranks, wrap ? TWrap::KingAce : TWrap::None);
                const std::string what = "table " + std::to_string(table) + " deal " + std::to_string(deal) +
                                         (wrap ? " with the wrap" : " without");
                EXPECT_EQ(result.mostCards, most) << what;
                EXPECT_EQ(result.mostCardsWithHats, mostWithHats) << what;
                for (int needed = 1; needed <= solver.OrdinaryCount(); ++needed) {
                    EXPECT_EQ(solver.CanReach(ranks, wrap ? TWrap::KingAce : TWrap::None, needed),
                              mostWithHats >= needed)
                        << what << ", " << needed << " cards";
                }
                cleared += result.cleared;
                ++solved;
            }
        }
    }
    // Both kinds of deal turned up.
    EXPECT_GT(cleared, 0);
    EXPECT_LT(cleared, solved);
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
    TLevelRandom random(99);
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
    TLevelRandom first(7), second(7);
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
