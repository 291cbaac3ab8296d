/*
 * Plays whole rounds with the bot and checks that they come to an end. The first test loads level
 * files, deals them from a seeded generator, lets the bot play to the outcome and then counts the
 * cards in the piles. The second steps through one small table by hand, asking Choose for a move
 * and passing it to Apply, so that each choice is made on the state the last one left. One
 * generator serves both the deal and the rules, so a seed fixes the cards a round starts from.
 */
#include "game/play/RoundBot.h"

#include "framework/core/Random.h"
#include "game/play/RoundDeal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const std::string LevelFolder = std::string(SAUCELARK_DATA_DIR) + "/levels/";

struct TBotSetup
{
    std::string what;
    int gameMode;
    int quick;
    int items; // 1: every store item and full tools
};

TRoundSetup SetupFor(const TBotSetup& test, int state)
{
    TRoundSetup setup;
    setup.gameMode = test.gameMode;
    setup.quick = test.quick;
    setup.starsNeeded = TRoundSetup::StarsNeededFor(state);
    setup.statesBought = 4;
    if (test.items)
    {
        setup.items = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        setup.wildCards = {1, 1};
        setup.autoFinish = 1;
    }
    return setup;
}

// Every card of the deck lies in exactly one pile, and cards made in play are never dealt ones.
void ExpectEveryDealtCardOnce(const TRoundRules& rules, const std::string& what)
{
    // Indexed by card id, so the ids in the four piles must lie below the size of Cards(). A dealt
    // card that is missing counts 0, and one lying in two piles counts 2.
    std::vector<int> seen(rules.Cards().size(), 0);
    for (const std::vector<int>* pile : {&rules.Table(), &rules.Stock(), &rules.Discard(), &rules.Removed()})
        for (int id : *pile)
            ++seen[id];
    for (const TRoundCard& card : rules.Cards())
    {
        // Cards() also lists cards made in play, which are skipped because they may have left all
        // four piles.
        if (card.madeBy == TMadeBy::Deal)
        {
            EXPECT_EQ(seen[card.id], 1) << what << ", card " << card.id;
        }
    }
}

TEST(RoundBotTest, EndsEveryRoundOfShippedLevelsInEveryModeWithinItsBudget)
{
    // Five levels, eight setups and four seeds make 160 rounds.
    const std::vector<std::pair<std::string, int>> levels = {
        {"tennessee-1", 1}, {"ohio-5", 12}, {"colorado-10", 24}, {"3peaks", 1}, {"5peaks", 1}};
    const TBotSetup setups[] = {
        {"Casual", 1, 0, 0},         {"Normal", 2, 0, 0},  {"Hard", 3, 0, 0},     {"Casual with items", 1, 0, 1},
        {"Hard with items", 3, 0, 1}, {"quick play 1", 2, 1, 0}, {"quick play 2", 3, 2, 1}, {"quick play 3", 1, 3, 0}};
    int won = 0;
    int rounds = 0;
    for (const auto& [level, state] : levels)
    {
        TResult<TLevelFile> file = LoadLevelFile(LevelFolder + level + ".xml");
        ASSERT_TRUE(file) << level << ": " << file.Error();
        for (const TBotSetup& test : setups)
            for (int seed = 1; seed <= 4; ++seed)
            {
                const std::string what = level + ", " + test.what + ", seed " + std::to_string(seed);
                TRandom random(seed * 7919);
                TRoundDeal deal = DealRound(*file, random);
                TRoundRules rules(SetupFor(test, state), deal.table, deal.stock, random);
                // Done before the first move, so that the bot plays with the item cards already in
                // the deck.
                rules.AddItemsToDeck();
                if (test.items)
                    rules.ShowFaceUpCards(0.3f);
                const TBotRound round = TRoundBot::PlayRound(rules, 400);
                EXPECT_FALSE(round.stuck) << what << " after " << round.moves << " moves";
                EXPECT_NE(rules.Outcome(), TRoundOutcome::None) << what;
                // Once the outcome is decided the bot must find nothing more to do, or a caller
                // looping on Choose would not stop.
                EXPECT_EQ(TRoundBot::Choose(rules).kind, TBotMoveKind::None) << what;
                ExpectEveryDealtCardOnce(rules, what);
                won += rules.Outcome() == TRoundOutcome::Won;
                ++rounds;
            }
    }
    // Both bounds are needed: a bot that won or lost all the rounds could pass the checks above
    // without showing both endings.
    EXPECT_GT(won, 0) << "the bot wins some of " << rounds << " rounds";
    EXPECT_LT(won, rounds) << "and loses some";
}

TEST(RoundBotTest, UsesAHeldToolOnItsBlockerAndTakesAToolOnlyForAFreeBlocker)
{
    TRandom random(3);
    TRoundSetup setup;
    // The cards lie 300 apart on one level, so none covers another. The stock holds just the 8,
    // which FirstDiscard turns over, leaving no card to draw. The moves are then card 0 for the
    // knife, card 1 to clear the onions, card 1 again as 9 on 8, and Finish, since 3 does not go
    // on 9.
    std::vector<TRoundCard> table(3);
    table[0].suit = "special";
    table[0].tool = TToolKind::Knife;
    table[0].x = 100;
    table[1].suit = "clubs";
    table[1].value = 9;
    table[1].blocker = TBlockerKind::Onions;
    table[1].x = 400;
    table[2].suit = "clubs";
    table[2].value = 3;
    table[2].x = 700;
    TRoundCard top;
    top.suit = "hearts";
    top.value = 8;
    TRoundRules rules(setup, table, {top}, random);
    rules.FirstDiscard();
    TBotMove move = TRoundBot::Choose(rules);
    ASSERT_EQ(move.kind, TBotMoveKind::Click);
    EXPECT_EQ(move.card, 0) << "the knife first: the onion card lies free";
    TRoundBot::Apply(rules, move);
    move = TRoundBot::Choose(rules);
    EXPECT_EQ(move.kind, TBotMoveKind::Click);
    EXPECT_EQ(move.card, 1) << "then the knife on the onions";
    TRoundBot::Apply(rules, move);
    move = TRoundBot::Choose(rules);
    EXPECT_EQ(move.card, 1) << "then the freed 9 on the 8";
    TRoundBot::Apply(rules, move);
    EXPECT_EQ(TRoundBot::Choose(rules).kind, TBotMoveKind::Finish) << "the 3 plays on nothing and the stock is empty";
}
} // namespace
