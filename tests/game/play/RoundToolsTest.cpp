/*
 * Checks the helpers that change a round outside normal play: the charged tools, wild cards,
 * special stock cards and peeked cards. Each test writes its table as text rows, whose order gives
 * the card ids, and sets owned items before dealing. Start gives a round ready for play with a
 * card on the discard pile, while Deal leaves the stock untouched so that AddItemsToDeck or
 * ShowFaceUpCards can be called by hand. Where the outcome is random, a loop over fixed seeds
 * either shows that a rule holds for each of them or collects the results to compare their spread.
 */
#include "game/play/RoundRules.h"

#include "RoundFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Nothing a charged tool may act on: a tool card, a card under an egg, and a card the egg card covers.
const char* const NoTargetTable = "100 300 0 0 special 0 spatula\n"
                                  "400 300 1 0 clubs 5 egg\n"
                                  "420 320 0 0 hearts 9\n";

// A tool value of 2 goes by the saved toolAmount, which the fixture leaves at a full charge; a
// value of 1 starts the tool full whatever amount was saved.
void OwnAllTools(TRoundSetup& setup)
{
    setup.items.cleaver = 2;
    setup.items.pepperGrinder = 2;
    setup.items.woodenspoon = 2;
}

TEST(ChargedToolTest, CleaverGrinderAndSpoonWithNoTargetKeepTheirCharge)
{
    TRoundFixture round;
    OwnAllTools(round.setup);
    TRoundRules& rules = round.Start(NoTargetTable, "hearts 6");
    // The test depends on the 9 really being covered: the egg card lies on layer 1 and overlaps
    // it. Face up, it would be a target for the cleaver.
    ASSERT_EQ(rules.Card(2).faceUp, 0);
    for (TChargedTool tool : {TChargedTool::Cleaver, TChargedTool::Grinder, TChargedTool::Spoon})
        ASSERT_TRUE(rules.CanUseTool(tool));
    EXPECT_EQ(rules.UseCleaver().kind, TRoundEventKind::Nothing);
    EXPECT_EQ(rules.UseGrinder().kind, TRoundEventKind::Nothing);
    EXPECT_EQ(rules.UseSpoon().kind, TRoundEventKind::Nothing) << "the covered 9 alone is no mix";
    for (TChargedTool tool : {TChargedTool::Cleaver, TChargedTool::Grinder, TChargedTool::Spoon})
    {
        EXPECT_TRUE(rules.CanUseTool(tool)) << static_cast<int>(tool);
        EXPECT_FLOAT_EQ(rules.Charges().Charge(static_cast<int>(tool)), 1.0f) << static_cast<int>(tool);
    }
    // Nothing was cut from the table and nothing was ground onto the discard pile.
    EXPECT_EQ(rules.Table().size(), 3u);
    EXPECT_EQ(rules.Discard().size(), 1u);
}

// Card 3 is the one legal target, so each seed must choose it. A 2 does not play on the 6 of
// hearts, which shows that the cleaver does not need a playable card.
TEST(ChargedToolTest, TheCleaverCutsOnlyAFaceUpOrdinaryUnblockedCard)
{
    for (int seed = 1; seed <= 20; ++seed)
    {
        TRoundFixture round;
        round.random.Seed(seed);
        round.setup.items.cleaver = 1; // just bought: full
        // An uncharged amount is saved on purpose: the tool must be usable anyway because it was
        // just bought.
        round.setup.toolAmount[0] = 64;
        TRoundRules& rules = round.Start(std::string(NoTargetTable) + "800 300 0 0 spades 2 hat\n", "hearts 6");
        ASSERT_TRUE(rules.CanUseTool(TChargedTool::Cleaver));
        const TRoundEvent cut = rules.UseCleaver();
        ASSERT_EQ(cut.kind, TRoundEventKind::Cleaver);
        EXPECT_EQ(cut.card, 3);
        EXPECT_TRUE(cut.hat);
        EXPECT_EQ(cut.points, 10) << "the current card points";
        EXPECT_EQ(rules.Score().roundScore, 10);
        EXPECT_EQ(rules.Hats(), 0);
        // A cut card moves the bar as much as a played one, by two halves.
        EXPECT_EQ(rules.Bar().halves, 2);
        EXPECT_EQ(rules.Removed(), std::vector<int>{3});
        EXPECT_FALSE(rules.CanUseTool(TChargedTool::Cleaver));
        EXPECT_FLOAT_EQ(rules.Charges().Charge(0), 0.0f);
    }
}

struct TGrinderCase
{
    int value;
    std::set<int> made;
};

// The made card goes on top of the discard pile and lies one step from the model card, id 3. Forty
// seeds per value are there to bring up each allowed value and suit at least once, since the sets
// are compared for equality, not just for containment.
TEST(ChargedToolTest, TheGrinderMakesANeighbourOfTheFirstPlayableCardInAnySuitButClubs)
{
    // The ends do not wrap here, although a played chain may go from king to ace: a king yields
    // only a queen and an ace only a 2.
    const TGrinderCase cases[] = {{13, {12}}, {1, {2}}, {7, {6, 8}}};
    for (const TGrinderCase& test : cases)
    {
        std::set<int> values;
        std::set<std::string> suits;
        for (int seed = 1; seed <= 40; ++seed)
        {
            TRoundFixture round;
            round.random.Seed(seed);
            round.setup.items.pepperGrinder = 2;
            // The first card in level order that may be played is the one after the blocked and covered ones.
            TRoundRules& rules = round.Start(std::string(NoTargetTable) + "800 300 0 0 clubs " +
                                                 std::to_string(test.value) + "\n900 300 0 0 clubs 11\n",
                                             "diamonds 4");
            const TRoundEvent made = rules.UseGrinder();
            ASSERT_EQ(made.kind, TRoundEventKind::Grinder);
            ASSERT_EQ(rules.DiscardTop(), made.card);
            const TRoundCard& card = rules.Card(made.card);
            values.insert(card.value);
            suits.insert(card.suit);
            EXPECT_EQ(card.madeBy, TMadeBy::Grinder);
            // Id 3 follows the three rows of NoTargetTable. The jack behind it is also playable,
            // so a grinder that picked the wrong model would make a 10 or a queen.
            EXPECT_TRUE(rules.ValidPlay(3)) << "the model card now plays";
            EXPECT_FALSE(rules.CanUndo()) << "a ground card never goes back";
            EXPECT_FALSE(rules.CanUseTool(TChargedTool::Grinder));
        }
        EXPECT_EQ(values, test.made) << "on a " << test.value;
        EXPECT_EQ(suits, (std::set<std::string>{"diamonds", "hearts", "spades"})) << "on a " << test.value;
    }
}

// Four mixable cards, the first covered by the second; a hat card, a tool card and a blocked card stay put.
const char* const MixTable = "100 300 0 0 clubs 2\n"
                             "120 320 1 0 clubs 3\n"
                             "400 300 0 10 clubs 4 peek\n"
                             "600 300 0 -10 clubs 5\n"
                             "800 300 0 0 clubs 6 hat\n"
                             "1000 300 0 0 special 0 knife\n"
                             "1200 300 0 0 clubs 7 onion\n";

TEST(ChargedToolTest, TheSpoonDealsTheMixedCardsARandomOrderOfTheirOwnPlaces)
{
    using TPlace = std::tuple<float, float, int, float, int>;
    // A place includes showFace, so that flag stays with the spot and does not travel with the
    // card. faceUp is left out because it depends on who covers whom after the mix.
    auto placeOf = [](const TRoundCard& card) { return TPlace{card.x, card.y, card.z, card.angle, card.showFace}; };
    std::set<std::vector<int>> orders;
    for (int seed = 1; seed <= 30; ++seed)
    {
        TRoundFixture round;
        round.random.Seed(seed);
        round.setup.items.woodenspoon = 2;
        TRoundRules& rules = round.Start(MixTable, "hearts 8");
        // Taken before the mix, because UseSpoon changes the cards in place and the old places
        // could not be read afterwards.
        std::vector<TPlace> before;
        for (int id = 0; id < 7; ++id)
            before.push_back(placeOf(rules.Card(id)));
        const TRoundEvent mix = rules.UseSpoon();
        ASSERT_EQ(mix.kind, TRoundEventKind::Spoon);
        EXPECT_EQ(mix.cards, (std::vector<int>{0, 1, 2, 3}));
        std::vector<int> order;
        for (int id = 0; id < 4; ++id)
        {
            // Exact float comparison works because places are handed over unchanged. The search
            // stops after the first four entries, so landing on the spot of the hat, tool or
            // blocked card counts as a failure.
            const auto slot = std::find(before.begin(), before.begin() + 4, placeOf(rules.Card(id)));
            ASSERT_NE(slot, before.begin() + 4) << "card " << id << " landed on a place no mixed card had";
            order.push_back(static_cast<int>(slot - before.begin()));
            // Whoever lies on the first place is covered by whoever lies on the second.
            EXPECT_EQ(rules.Card(id).faceUp, order.back() == 0 ? 0 : 1) << "seed " << seed << ", card " << id;
        }
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3})) << "each place is taken once";
        for (int id = 4; id < 7; ++id)
            EXPECT_EQ(placeOf(rules.Card(id)), before[id]) << "card " << id;
        EXPECT_FALSE(rules.CanUseTool(TChargedTool::Spoon));
        orders.insert(order);
    }
    // Four cards have 24 possible orders, and 30 even draws would show about 17 of them, so more
    // than 10 leaves room for chance.
    EXPECT_GT(orders.size(), 10u) << "the orders are spread, not fixed";
}

TEST(ChargedToolTest, AnIsolatedCardChargesTheToolsAndPaysACoinInTheCampaign)
{
    // amountAfter is what remains to be charged, so a smaller number means a fuller tool.
    struct TChargeCase
    {
        std::string what;
        int quick;
        int blender;
        int amountAfter;
        int scoreAfter;
    };
    // 64 - 64 / 6 is 53.3, kept as 53, and 64 - 64 / 4 is 48. The score of 20 is 10 for the card
    // and 10 for the coin.
    const TChargeCase cases[] = {
        {"a sixth of 64 rows, whole part", 0, 0, 53, 20},
        {"a quarter with the blender", 0, 1, 48, 20},
        {"quick play has no tools and no coins", 1, 0, 0, 0},
    };
    for (const TChargeCase& test : cases)
    {
        TRoundFixture round;
        round.setup.quick = test.quick;
        round.setup.items.blender = test.blender;
        round.setup.items.cleaver = 2;
        round.setup.toolAmount[0] = 64;
        // The two cards lie too far apart to touch, which makes card 0 isolated when it is played.
        TRoundRules& rules = round.Start("300 300 0 0 clubs 5\n900 300 0 0 clubs 9\n", "hearts 6");
        const TRoundEvent played = rules.ClickTable(0);
        ASSERT_EQ(played.kind, TRoundEventKind::Played) << test.what;
        EXPECT_EQ(played.isolated, test.quick == 0) << test.what;
        EXPECT_EQ(rules.Charges().amount[0], test.amountAfter) << test.what;
        EXPECT_EQ(rules.Score().roundScore, test.scoreAfter) << test.what;
    }
}

TEST(WildCardTest, EveryOwnedWildCardBecomesAPickCardOnce)
{
    TRoundFixture round;
    round.setup.items.menuboard = 1;
    // Entries 0 and 2 are owned and entry 1 is not; an entry that is not owned keeps the value 0.
    round.setup.wildCards = {1, 0, 1};
    TRoundRules& rules = round.Start("300 300 0 0 clubs 5\n", "hearts 12");
    ASSERT_EQ(rules.WildCardValues().size(), 3u);
    EXPECT_EQ(rules.WildCardValues()[1], 0);
    for (int entry : {0, 2})
    {
        EXPECT_GE(rules.WildCardValues()[entry], 2);
        EXPECT_LE(rules.WildCardValues()[entry], 10);
    }
    EXPECT_EQ(rules.WildCardsLeft(), 2);
    // One call spends all owned wild cards together, and the last id in the event ends up on top
    // of the discard pile.
    const TRoundEvent used = rules.UseWildCards();
    EXPECT_EQ(used.kind, TRoundEventKind::WildCards);
    ASSERT_EQ(used.cards.size(), 2u);
    EXPECT_EQ(rules.DiscardTop(), used.cards.back());
    EXPECT_EQ(rules.Card(used.cards.back()).kind, TCardKind::Pick);
    EXPECT_EQ(rules.WildCardsLeft(), 0);
    EXPECT_FALSE(rules.CanUseWildCards());
    // The 5 of clubs could not be played on the queen of hearts, so it is the pick card that
    // allows this.
    EXPECT_TRUE(rules.ValidPlay(0));
}

// --- The stock's special cards ---------------------------------------------------------------------------------------

TEST(SpecialStockCardTest, TheDeveloperGetsBothAndTheTopIsAlwaysOrdinary)
{
    for (int seed = 1; seed <= 30; ++seed)
    {
        TRoundFixture round;
        round.random.Seed(seed);
        round.setup.developer = 1;
        TRoundRules& rules = round.Deal("300 300 0 0 clubs 5\n", "hearts 6");
        rules.AddItemsToDeck();
        ASSERT_EQ(rules.Stock().size(), 3u) << "seed " << seed;
        // The back of the stock is its top, the card turned over first, so a special card there
        // would open the discard pile.
        EXPECT_EQ(rules.Card(rules.Stock().back()).suit, "hearts") << "seed " << seed;
        std::multiset<TCardKind> kinds;
        for (int id : rules.Stock())
            kinds.insert(rules.Card(id).kind);
        EXPECT_EQ(kinds, (std::multiset<TCardKind>{TCardKind::Ordinary, TCardKind::Money, TCardKind::MiniGame}));
    }
}

TEST(SpecialStockCardTest, NoSpecialCardJoinsAStockWithoutOrdinaryCardsOrOutsideTheCampaign)
{
    // Quick 0 is the campaign with an empty stock and quick 2 is another mode with one ordinary
    // card. The developer setting would add both special cards if either condition were not
    // checked.
    for (int quick : {0, 2})
    {
        TRoundFixture round;
        round.setup.developer = 1;
        round.setup.quick = quick;
        TRoundRules& rules = round.Deal("300 300 0 0 clubs 5\n", quick ? "hearts 6" : "");
        rules.AddItemsToDeck();
        EXPECT_EQ(rules.Stock().size(), quick ? 1u : 0u) << "quick " << quick;
    }
}

TEST(SpecialStockCardTest, APlayerGetsAtMostOneSpecialCardAtTheModesChance)
{
    int money = 0;
    int miniGames = 0;
    const int deals = 400;
    for (int seed = 1; seed <= deals; ++seed)
    {
        TRoundFixture round;
        round.random.Seed(seed);
        round.setup.statesBought = 1;
        TRoundRules& rules = round.Deal("300 300 0 0 clubs 5\n", "hearts 6, spades 7");
        rules.AddItemsToDeck();
        // Two ordinary cards plus at most one special card.
        ASSERT_LE(rules.Stock().size(), 3u);
        ASSERT_EQ(rules.Card(rules.Stock().back()).kind, TCardKind::Ordinary) << "seed " << seed;
        for (int id : rules.Stock())
        {
            money += rules.Card(id).kind == TCardKind::Money;
            if (rules.Card(id).kind == TCardKind::MiniGame)
            {
                ++miniGames;
                EXPECT_EQ(rules.Card(id).miniGame, TMiniGameKind::Burger) << "one state bought: the burger only";
            }
        }
    }
    // Normal: money 30 in 101, a mini-game card 30 in 101 of the rest.
    EXPECT_NEAR(money / static_cast<double>(deals), 0.30, 0.07);
    EXPECT_NEAR(miniGames / static_cast<double>(deals), 0.21, 0.07);
}

TEST(PeekTest, PansShowTheirShareOfTheFaceDownUnblockedCards)
{
    // Eleven low cards each under a high card; the last low card carries steak.
    std::string layout;
    // Each pass adds a low card on layer 0 and a high card on layer 1 that overlaps it, giving
    // eleven face-down and eleven face-up cards.
    for (int i = 0; i < 11; ++i)
    {
        const std::string x = std::to_string(100 + 90 * i);
        layout += x + " 400 0 0 clubs 5" + (i == 10 ? " steak" : "") + "\n";
        layout += x + " 380 1 0 hearts 9\n";
    }
    for (int seed = 1; seed <= 10; ++seed)
    {
        TRoundFixture round;
        round.random.Seed(seed);
        TRoundRules& rules = round.Deal(layout, "spades 2");
        rules.ShowFaceUpCards(0.3f); // 11 face down: 3 shown
        int shown = 0;
        for (int id : rules.Table())
        {
            // showFace is 0 or 1, so the sum counts the shown cards. The steak card is face down
            // too but must not be among them, and neither may a face-up high card.
            shown += rules.Card(id).showFace;
            if (rules.Card(id).showFace)
            {
                EXPECT_EQ(rules.Card(id).faceUp, 0);
                EXPECT_EQ(rules.Card(id).blocker, TBlockerKind::None);
            }
        }
        EXPECT_EQ(shown, 3) << "seed " << seed;
    }
}
} // namespace
