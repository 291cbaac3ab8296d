/*
 * Checks how a level becomes a dealt round. The first test turns single placed cards into round
 * cards and looks at how odd or clashing flags are settled. The second deals a whole level and
 * checks that the deck is split between table and stock without loss or repeat, and that the same
 * seed gives the same table.
 */
#include "game/play/RoundDeal.h"

#include "framework/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace
{
struct TFlagCase
{
    std::string what;
    TPlacedCard placed;
    TCardKind kind;
    TToolKind tool;
    TBlockerKind blocker;
    int chefHat;
};

// Takes the flags in the order hat, steak, egg, tongs, spray, and leaves the rest of the card at
// its defaults.
TPlacedCard Placed(int chef, int steak, int egg, int tongs, int spray)
{
    TPlacedCard placed;
    placed.chef = chef;
    placed.steak = steak;
    placed.friedEgg = egg;
    placed.tongs = tongs;
    placed.spray = spray;
    return placed;
}

TEST(RoundDealTest, FlagsAreNormalisedAsTheLevelIsRead)
{
    // Negative numbers are read differently by kind: a hat of -1 or a steak of -3 counts as none,
    // while tongs of -1 still make a tool card. When flags clash one wins, and a tool drops the
    // blocker.
    const TFlagCase cases[] = {
        {"a plain card", Placed(0, 0, 0, 0, 0), TCardKind::Ordinary, TToolKind::None, TBlockerKind::None, 0},
        {"a hat above 1 is a hat", Placed(2, 0, 0, 0, 0), TCardKind::Ordinary, TToolKind::None, TBlockerKind::None, 1},
        {"a negative hat is none", Placed(-1, 0, 0, 0, 0), TCardKind::Ordinary, TToolKind::None, TBlockerKind::None, 0},
        {"a negative blocker is none", Placed(0, -3, 0, 0, 0), TCardKind::Ordinary, TToolKind::None, TBlockerKind::None,
         0},
        {"a negative tool is a tool", Placed(0, 0, 0, -1, 0), TCardKind::Tool, TToolKind::Tongs, TBlockerKind::None, 0},
        {"two tools: spray wins over tongs", Placed(0, 0, 0, 1, 1), TCardKind::Tool, TToolKind::Spray,
         TBlockerKind::None, 0},
        {"two blockers: steak first", Placed(0, 1, 1, 0, 0), TCardKind::Ordinary, TToolKind::None, TBlockerKind::Steak,
         0},
        {"a tool card carries no blocker", Placed(0, 1, 0, 1, 0), TCardKind::Tool, TToolKind::Tongs, TBlockerKind::None,
         0},
    };
    for (const TFlagCase& test : cases)
    {
        const TRoundCard card = RoundCardFrom(test.placed);
        EXPECT_EQ(card.kind, test.kind) << test.what;
        EXPECT_EQ(card.tool, test.tool) << test.what;
        EXPECT_EQ(card.blocker, test.blocker) << test.what;
        EXPECT_EQ(card.chefHat, test.chefHat) << test.what;
    }
}

TEST(RoundDealTest, DealsEachOfTheFiftyTwoCardsOnceAndRepeatsForASeed)
{
    TLevelFile file;
    for (int i = 0; i < 20; ++i)
    {
        TPlacedCard placed;
        placed.x = static_cast<float>(100 + 10 * i);
        // Card 7 is a tool and takes no card from the deck, so 19 of the 20 places are filled from
        // it.
        placed.knife = i == 7 ? 1 : 0;
        file.cards.push_back(placed);
    }
    // Two generators with one seed, because a second deal from the first generator would continue
    // its sequence.
    TRandom first(42);
    TRandom second(42);
    const TRoundDeal deal = DealRound(file, first);
    const TRoundDeal again = DealRound(file, second);
    ASSERT_EQ(deal.table.size(), 20u);
    EXPECT_EQ(deal.table[7].kind, TCardKind::Tool);
    // 52 - 19 = 33 cards stay in the stock.
    EXPECT_EQ(deal.stock.size(), 52u - 19u);
    std::set<std::pair<std::string, int>> cards;
    for (const std::vector<TRoundCard>* pile : {&deal.table, &deal.stock})
        for (const TRoundCard& card : *pile)
            if (card.kind == TCardKind::Ordinary)
                cards.insert({card.suit, card.value});
    // The set drops repeats. As 19 + 33 is exactly 52 cards, a size of 52 means that none is
    // missing and none was dealt twice.
    EXPECT_EQ(cards.size(), 52u);
    for (size_t i = 0; i < deal.table.size(); ++i)
    {
        EXPECT_EQ(deal.table[i].suit, again.table[i].suit);
        EXPECT_EQ(deal.table[i].value, again.table[i].value);
        EXPECT_EQ(deal.table[i].x, file.cards[i].x);
    }
}
} // namespace
