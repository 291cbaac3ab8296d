/*
 * Drives the rules of a round through short hand-written tables and checks what each move returns
 * and what state it leaves. The tests cover which cards may be played, what a held tool or a
 * waiting special card blocks, covering, undo, and how a round is won or lost. Each one fills in
 * the setup first, since the rules get it at the deal, then lets the fixture turn over the first
 * discard and makes moves by card id. The returned event tells a refusal apart from a failed
 * click: Nothing means that the move was not open, Shake that the clicked card could not be
 * played.
 */
#include "game/play/RoundRules.h"

#include "RoundFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// --- The play rule ---------------------------------------------------------------------------------------------

struct TPlayCase
{
    std::string what;
    int gameMode;
    int quick;
    int card; // value of the one table card
    int top;  // value of the discard pile's top card
    bool valid;
};

// Runs one table card against one discard top for each case, with nothing else on the table to
// affect the answer.
class PlayRuleTest : public testing::TestWithParam<TPlayCase>
{
};

TEST_P(PlayRuleTest, ValueOneApartWithTheKingAceWrapByMode)
{
    const TPlayCase& test = GetParam();
    TRoundFixture round;
    round.setup.gameMode = test.gameMode;
    round.setup.quick = test.quick;
    // The single stock card becomes the discard top, so the pair under test is exactly the two
    // values of the case.
    TRoundRules& rules =
        round.Start("300 300 0 0 clubs " + std::to_string(test.card) + "\n", "hearts " + std::to_string(test.top));
    EXPECT_EQ(rules.ValidPlay(0), test.valid) << test.what;
    // ValidPlay only answers, while ClickTable makes the move. Asking both keeps the hint and the
    // real play from drifting apart: a card called valid must be played, and any other must shake.
    EXPECT_EQ(rules.ClickTable(0).kind, test.valid ? TRoundEventKind::Played : TRoundEventKind::Shake) << test.what;
}

// King and ace join in modes 1 and 2 but not in mode 3, unless quick play is on, which wraps in
// mode 3 as well. A queen on an ace is two steps away and fails even where the wrap holds. The
// tests are named by index because the descriptions contain spaces and commas, which gtest does
// not accept in a name.
INSTANTIATE_TEST_SUITE_P(
    Modes, PlayRuleTest,
    testing::Values(TPlayCase{"one above", 2, 0, 6, 5, true}, TPlayCase{"one below", 3, 0, 4, 5, true},
                    TPlayCase{"equal values", 1, 0, 5, 5, false}, TPlayCase{"two apart", 1, 0, 7, 5, false},
                    TPlayCase{"ace on king, Casual", 1, 0, 1, 13, true},
                    TPlayCase{"king on ace, Casual", 1, 0, 13, 1, true},
                    TPlayCase{"ace on king, Normal", 2, 0, 1, 13, true},
                    TPlayCase{"king on ace, Normal", 2, 0, 13, 1, true},
                    TPlayCase{"ace on king, Hard", 3, 0, 1, 13, false},
                    TPlayCase{"king on ace, Hard", 3, 0, 13, 1, false},
                    TPlayCase{"quick play 1 wraps in Hard", 3, 1, 1, 13, true},
                    TPlayCase{"quick play 2 wraps in Hard", 3, 2, 13, 1, true},
                    TPlayCase{"quick play 3 wraps in Hard", 3, 3, 1, 13, true},
                    TPlayCase{"queen on ace never", 1, 0, 12, 1, false}),
    [](const testing::TestParamInfo<TPlayCase>& info) { return "case" + std::to_string(info.index); });

// A 5 of clubs (card 0), a tool card (card 1) and a 9 (card 2) on the table; the stock's top decides the top card.
const char* const MixedTable = "100 300 0 0 clubs 5\n"
                               "190 300 0 0 special 0 spray\n"
                               "280 300 0 0 spades 9 grease\n";

// Shows that the top card decides before the values do. A pick card opens the 5 although no value
// matches, and a money or mini-game card closes even the tool card, which goes on any ordinary
// top.
TEST(RoundTopsTest, APickCardTakesAnyCardAndMoneyOrMiniGameCardsTakeNone)
{
    struct TTopCase
    {
        std::string what;
        std::string stock; // the top is drawn onto the discard pile after the first discard
        bool pick;         // the menu board's wild card goes on top instead
        bool fiveValid;
        bool toolValid;
    };
    // The queen is the first discard and the card named before it is the next draw. After drawing
    // the 8, the 5 is three away and fails. The 9 would fit the 8, so in that case the grease
    // alone keeps it from being valid.
    const TTopCase cases[] = {
        {"an unrelated ordinary top: only the tool", "clubs 8, hearts 12", false, false, true},
        {"a pick card takes any card", "clubs 8, hearts 12", true, true, true},
        {"a money card takes nothing, not even a tool", "money 0, hearts 12", false, false, false},
        {"a mini-game card takes nothing", "MG_BURGER 0, hearts 12", false, false, false},
    };
    for (const TTopCase& test : cases)
    {
        // Each case needs its own round, since the draw or the wild card changes the discard pile
        // for good.
        TRoundFixture round;
        round.setup.items.menuboard = 1;
        round.setup.wildCards = {1};
        TRoundRules& rules = round.Start(MixedTable, test.stock);
        if (test.pick)
            ASSERT_EQ(rules.UseWildCards().kind, TRoundEventKind::WildCards) << test.what;
        else
            rules.Draw();
        EXPECT_EQ(rules.ValidPlay(0), test.fiveValid) << test.what;
        EXPECT_EQ(rules.ValidPlay(1), test.toolValid) << test.what;
        EXPECT_FALSE(rules.ValidPlay(2)) << test.what << ": a card under grease is never valid";
    }
}

TEST(RoundTopsTest, ASpecialCardOnTheDiscardPileHoldsEverythingUntilItLeaves)
{
    TRoundFixture round;
    round.setup.items.cleaver = 2;
    // The 6 is turned first and the money card is drawn next, with the 4 still in the stock. The
    // refusals below are therefore due to the waiting card and not to an empty stock.
    TRoundRules& rules = round.Start(MixedTable, "clubs 4, money 0, hearts 6");
    EXPECT_TRUE(rules.ValidPlay(0));
    ASSERT_EQ(rules.Draw().kind, TRoundEventKind::Drew);
    EXPECT_TRUE(rules.SpecialWaiting());
    EXPECT_FALSE(rules.CanDraw());
    EXPECT_FALSE(rules.CanUndo());
    // Two cleavers are owned, and the tool card clicked next was free to take before the draw.
    // Both moves return Nothing while the money card waits.
    EXPECT_EQ(rules.UseCleaver().kind, TRoundEventKind::Nothing);
    EXPECT_EQ(rules.ClickTable(1).kind, TRoundEventKind::Nothing);

    // Taking the card pays its 50, moves it to the removed pile and uncovers the 6, which makes
    // the 5 playable again.
    const TRoundEvent taken = rules.TakeSpecialFromDiscard();
    EXPECT_EQ(taken.kind, TRoundEventKind::SpecialTaken);
    EXPECT_EQ(taken.points, 50);
    EXPECT_EQ(rules.Score().roundScore, 50);
    EXPECT_EQ(rules.Card(rules.DiscardTop()).value, 6) << "the card below comes back on top";
    EXPECT_EQ(rules.Removed(), std::vector<int>{taken.card});
    EXPECT_TRUE(rules.ValidPlay(0));
}

// --- Tools in the hand ---------------------------------------------------------------------------------------------

TEST(HeldToolTest, AHeldToolBlocksEveryPlayAndOnlyItsBlockerTakesIt)
{
    // The wild card is owned and two cards stay in the stock, so that the refusals under the held
    // tool cannot come from lacking something to use or draw.
    TRoundFixture round;
    round.setup.items.menuboard = 1;
    round.setup.wildCards = {1};
    TRoundRules& rules = round.Start("100 300 0 0 clubs 5\n"
                                     "190 300 0 0 special 0 spray\n"
                                     "280 300 0 0 spades 4 steak\n"
                                     "370 300 0 0 spades 7 grease\n",
                                     "hearts 2, hearts 9, hearts 6");
    // The 5 fits the 6 before the tool is taken. This makes the later false answer for the same
    // card an effect of the tool alone.
    ASSERT_TRUE(rules.ValidPlay(0));
    const TRoundEvent took = rules.ClickTable(1);
    ASSERT_EQ(took.kind, TRoundEventKind::TookTool);
    // The tool in the hand and the card it came from are kept apart: the card already counts as
    // removed from the table, but its id is needed to put it back if the tool is dropped.
    EXPECT_EQ(rules.HeldTool(), TToolKind::Spray);
    EXPECT_EQ(rules.HeldToolCard(), 1);
    EXPECT_EQ(rules.Card(1).place, TCardPlace::Removed);

    EXPECT_FALSE(rules.ValidPlay(0));
    EXPECT_TRUE(rules.ValidPlays().empty());
    EXPECT_FALSE(rules.CanDraw());
    EXPECT_FALSE(rules.CanFinish());
    EXPECT_FALSE(rules.CanUseWildCards());
    EXPECT_EQ(rules.ClickTable(0).kind, TRoundEventKind::Shake) << "a valid card only shakes under a held tool";
    EXPECT_EQ(rules.ClickTable(2).kind, TRoundEventKind::Shake) << "spray on steak";
    // A wrong target must not use up the tool, so the spray is still held after the clicks on the
    // 5 and on the steak.
    EXPECT_EQ(rules.HeldTool(), TToolKind::Spray);

    // Using the tool frees the card but does not play it. The 7 stays on the table without its
    // grease, the hand is empty again, and a second click could play it.
    const TRoundEvent used = rules.ClickTable(3);
    EXPECT_EQ(used.kind, TRoundEventKind::UsedTool);
    EXPECT_EQ(used.blocker, TBlockerKind::Grease);
    EXPECT_EQ(rules.HeldTool(), TToolKind::None);
    EXPECT_EQ(rules.Card(3).blocker, TBlockerKind::None);
    EXPECT_TRUE(rules.ValidPlay(3)) << "the freed 7 goes on the 6";
}

TEST(HeldToolTest, APickCardOnTopDoesNotLiftTheBlockOfAHeldTool)
{
    TRoundFixture round;
    round.setup.items.menuboard = 1;
    round.setup.wildCards = {1};
    TRoundRules& rules = round.Start(MixedTable, "hearts 6");
    ASSERT_EQ(rules.ClickTable(1).kind, TRoundEventKind::TookTool);
    // The board is closed with a tool in the hand, so the pick card comes first here.
    rules.DropHeldTool();
    ASSERT_EQ(rules.UseWildCards().kind, TRoundEventKind::WildCards);
    // The tool is taken while the pick card lies on top, which gives the mix under test: a top
    // that takes any card and a hand that blocks all of them.
    ASSERT_EQ(rules.ClickTable(1).kind, TRoundEventKind::TookTool);
    EXPECT_EQ(rules.Card(rules.DiscardTop()).kind, TCardKind::Pick);
    EXPECT_FALSE(rules.ValidPlay(0));
    EXPECT_EQ(rules.ClickTable(0).kind, TRoundEventKind::Shake);
}

TEST(HeldToolTest, DroppingTheToolPutsItsCardBackAndTakesItsShareOffTheBar)
{
    TRoundFixture round;
    TRoundRules& rules = round.Start(MixedTable, "hearts 6");
    ASSERT_EQ(rules.ClickTable(1).kind, TRoundEventKind::TookTool);
    // Taking the tool card moves the bar at once by two halves, the same share as a played card,
    // and so dropping the tool has to take exactly that back.
    EXPECT_EQ(rules.Bar().halves, 2);
    const TRoundEvent dropped = rules.DropHeldTool();
    EXPECT_EQ(dropped.kind, TRoundEventKind::ToolDropped);
    EXPECT_EQ(dropped.card, 1);
    // The card returns to its own place between 0 and 2 and is not added at the end, so the table
    // keeps its level order.
    EXPECT_EQ(rules.Table(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(rules.Removed().empty());
    EXPECT_EQ(rules.Bar().halves, 0);
    EXPECT_EQ(rules.HeldTool(), TToolKind::None);
    // With an empty hand the call changes nothing, so a caller need not ask first whether a tool
    // is held.
    EXPECT_EQ(rules.DropHeldTool().kind, TRoundEventKind::Nothing);
}

// --- Covering --------------------------------------------------------------------------------------------------------

TEST(RoundCoverTest, HigherCardsHideLowerOnesAndPlayingThemTurnsTheLowerFaceUp)
{
    TRoundFixture round;
    // Two low cards under one high card, and a card far away.
    TRoundRules& rules = round.Start("100 400 0 0 clubs 5\n"
                                     "200 400 0 0 clubs 7\n"
                                     "150 330 1 0 hearts 6\n"
                                     "700 330 0 0 hearts 2\n",
                                     "spades 5");
    EXPECT_FALSE(rules.Clickable(0));
    EXPECT_FALSE(rules.Clickable(1));
    EXPECT_TRUE(rules.Clickable(2));
    EXPECT_FALSE(rules.ValidPlay(0)) << "a covered card is never valid, even one apart";
    // Isolated means that no other table card touches this one. Card 3 lies far off and is
    // isolated from the start, while card 2 lies over two others and is not.
    EXPECT_EQ(rules.Card(3).isolated, 1);
    EXPECT_EQ(rules.Card(2).isolated, 0);
    // Lists the cards that become free if this one leaves. Card 2 is the only one lying over 0 and
    // 1, so both are named before the move is made.
    EXPECT_EQ(rules.Frees(2), (std::vector<int>{0, 1}));
    // The 6 goes on the 5 and becomes the top, so the 5 and the 7 below it are now both uncovered
    // and one apart from it.
    ASSERT_EQ(rules.ClickTable(2).kind, TRoundEventKind::Played);
    EXPECT_TRUE(rules.Clickable(0));
    EXPECT_TRUE(rules.Clickable(1));
    EXPECT_EQ(rules.Card(0).isolated, 1) << "once alone, a card is isolated";
    EXPECT_EQ(rules.ClickTable(1).kind, TRoundEventKind::Played);
}

// --- Undo -------------------------------------------------------------------------------------------------------------

TEST(UndoTest, RefusesWhatMayNotGoBack)
{
    // A round brought by a list of moves to a point where undo must be refused. In all but the
    // first case a move has been made, so the refusal needs a reason beyond having nothing to take
    // back.
    struct TRefusal
    {
        std::string what;
        int quick;
        const char* stock;
        // 0 play the 5, 1 draw, 2 use the grinder, 3 use the wild card, 4 take the tool, 5 play then finish
        std::vector<int> moves;
    };
    // Move 6, used in the last case, is an undo. Without the ladle there is one use: the 5 is
    // played and taken back, which spends it, and the 8 drawn afterwards has to stay.
    const TRefusal cases[] = {
        {"only the first discard", 0, "hearts 6", {}},
        {"quick play", 1, "hearts 6", {0}},
        {"a pick card", 0, "hearts 6", {3}},
        {"a grinder card", 0, "hearts 6", {2}},
        {"a money card waiting", 0, "money 0, hearts 6", {1}},
        {"a tool in the hand", 0, "hearts 6", {0, 4}},
        {"the round is decided", 0, "hearts 6", {0, 5}},
        {"no use left", 0, "hearts 8, hearts 6", {0, 6, 1}},
    };
    for (const TRefusal& test : cases)
    {
        TRoundFixture round;
        round.setup.quick = test.quick;
        round.setup.items.menuboard = 1;
        round.setup.items.pepperGrinder = 1;
        round.setup.wildCards = {1};
        TRoundRules& rules = round.Start(MixedTable, test.stock);
        for (int move : test.moves)
        {
            TRoundEventKind done = TRoundEventKind::Nothing;
            switch (move)
            {
            case 0: done = rules.ClickTable(0).kind; break;
            case 1: done = rules.Draw().kind; break;
            case 2: done = rules.UseGrinder().kind; break;
            case 3: done = rules.UseWildCards().kind; break;
            case 4: done = rules.ClickTable(1).kind; break;
            case 5: done = rules.Finish().kind; break;
            case 6: done = rules.Undo().kind; break;
            }
            // A move the rules ignored would leave the round short of the state the case is about,
            // and the refusal below would then prove nothing.
            ASSERT_NE(done, TRoundEventKind::Nothing) << test.what << ", move " << move;
        }
        EXPECT_FALSE(rules.CanUndo()) << test.what;
        // Besides returning Nothing, a refused undo must leave the pile alone, so the top is
        // compared before and after.
        const int top = rules.DiscardTop();
        EXPECT_EQ(rules.Undo().kind, TRoundEventKind::Nothing) << test.what;
        EXPECT_EQ(rules.DiscardTop(), top) << test.what;
    }
}

// Follows the score through two plays and two undos. An undo takes off what a card would earn now,
// not what the card once earned, and the coin from the hat is not named in its points.
TEST(UndoTest, ATableCardGoesBackCostingTheCurrentCardPointsAndReArmingItsHat)
{
    TRoundFixture round;
    round.setup.items.ladle = 1;
    TRoundRules& rules = round.Start(TouchingRow({{"clubs", 5}, {"clubs", 7}}) + "700 300 0 0 spades 6 hat\n",
                                     "hearts 9, hearts 4");
    // One use comes with the round and the ladle adds another.
    EXPECT_EQ(rules.UndoLeft(), 2);
    EXPECT_EQ(rules.Hats(), 1);
    ASSERT_EQ(rules.ClickTable(0).kind, TRoundEventKind::Played); // 10 points
    const TRoundEvent hat = rules.ClickTable(2);                   // 15 points and a coin
    ASSERT_EQ(hat.kind, TRoundEventKind::Played);
    EXPECT_TRUE(hat.hat);
    EXPECT_EQ(rules.Hats(), 0);
    // The 5 on the 4 pays 10, the 6 on the 5 pays 15, and the hat's coin adds 10, which makes 35.
    EXPECT_EQ(rules.Score().roundScore, 10 + 15 + 10);
    // Two played cards at two halves each.
    EXPECT_EQ(rules.Bar().halves, 4);

    const TRoundEvent undone = rules.Undo();
    EXPECT_EQ(undone.kind, TRoundEventKind::Undone);
    EXPECT_EQ(undone.card, 2);
    EXPECT_EQ(undone.points, -20) << "the card points have grown to 20 since the card earned 15";
    // 35 - 20 = 15. The hat is on the table again and can be collected once more.
    EXPECT_EQ(rules.Score().roundScore, 15);
    EXPECT_EQ(rules.Hats(), 1);
    EXPECT_EQ(rules.Card(2).chefHat, 1);
    EXPECT_EQ(rules.Card(2).place, TCardPlace::Table);
    EXPECT_EQ(rules.Table(), (std::vector<int>{1, 2})) << "back in level order";
    EXPECT_EQ(rules.Bar().halves, 2);
    EXPECT_EQ(rules.UndoLeft(), 1);

    // A drawn card goes back onto the stock face down and costs nothing.
    ASSERT_EQ(rules.Draw().kind, TRoundEventKind::Drew);
    const int score = rules.Score().roundScore;
    const TRoundEvent back = rules.Undo();
    EXPECT_EQ(back.points, 0);
    EXPECT_EQ(rules.Score().roundScore, score);
    // The top of the stock is the end of the list, so the card put back is the next one to be
    // drawn.
    EXPECT_EQ(rules.Stock().back(), back.card);
    EXPECT_EQ(rules.Card(back.card).faceUp, 0);
    EXPECT_EQ(rules.UndoLeft(), 0);
}

// --- The end of a round -----------------------------------------------------------------------------------------------

TEST(RoundEndTest, AClearedTableWinsAndFillsTheBarExactlyWithToolCardsOnIt)
{
    // The same table is cleared once in the campaign and once in quick play. The bar must end full
    // in both, but stars, stock bonus and cash belong to the campaign alone.
    for (int quick : {0, 1})
    {
        TRoundFixture round;
        round.setup.quick = quick;
        round.setup.starsNeeded = 3;
        // Seven table cards share 419, about 59.86 each. Rounded shares would not add up to the
        // full width, so the exact fill checked at the end shows that no part is lost on the way.
        round.setup.barWidth = 419; // no whole share per card
        TRoundRules& rules = round.Start("100 300 0 0 clubs 5\n"
                                         "190 300 0 0 special 0 tongs\n"
                                         "280 300 0 0 spades 4 steak\n"
                                         "370 300 0 0 spades 3\n"
                                         "460 300 0 0 hearts 2\n"
                                         "550 300 0 0 clubs 1\n"
                                         "640 300 0 0 special 0 knife\n",
                                         "diamonds 10, hearts 12, hearts 6");
        // The order matters: the 5 goes on the 6, the tongs are taken and free the 4 from its
        // steak, and then 4, 3, 2 and 1 run down one after another.
        ASSERT_EQ(rules.ClickTable(0).kind, TRoundEventKind::Played);
        ASSERT_EQ(rules.ClickTable(1).kind, TRoundEventKind::TookTool);
        ASSERT_EQ(rules.ClickTable(2).kind, TRoundEventKind::UsedTool);
        for (int id : {2, 3, 4, 5})
            ASSERT_EQ(rules.ClickTable(id).kind, TRoundEventKind::Played) << id;
        // Tool cards count as table cards, so the round goes on until the last one has been picked
        // up as well.
        ASSERT_EQ(rules.CheckEnd().kind, TRoundEventKind::Nothing) << "the knife card is still on the table";
        ASSERT_EQ(rules.ClickTable(6).kind, TRoundEventKind::TookTool);
        const TRoundEvent end = rules.CheckEnd();
        ASSERT_EQ(end.kind, TRoundEventKind::Ended);
        EXPECT_EQ(end.outcome, TRoundOutcome::Won);
        EXPECT_TRUE(rules.Perfect());
        // The knife was picked up with no blocker left. Ending the round empties the hand, so a
        // tool without a use cannot hold up the win.
        EXPECT_EQ(rules.HeldTool(), TToolKind::None) << "a tool with nothing left to free ends in no hand";
        EXPECT_FLOAT_EQ(rules.Bar().Fill(), 419.0f);
        if (quick)
        {
            EXPECT_EQ(rules.Stars(), 0);
            // Quick play leaves the two stock cards where they are. The campaign turns them into
            // bonus cards, 50 each for 100 points, and empties the stock.
            EXPECT_EQ(end.stockBonusCards, 0);
            EXPECT_EQ(rules.Score().roundScore, 0);
            EXPECT_EQ(rules.Stock().size(), 2u);
        }
        else
        {
            EXPECT_EQ(rules.Stars(), 3);
            EXPECT_EQ(end.stockBonusCards, 2);
            EXPECT_EQ(end.points, 100);
            EXPECT_TRUE(rules.Stock().empty());
        }
    }
}

// The win pays the stock cards onto the bar, and the stars are read after that. Read before it,
// they would still show the single star from the one card played.
TEST(RoundEndTest, StockBonusCardsCountBeforeTheStarsAreRead)
{
    TRoundFixture round;
    round.setup.gameMode = 1;
    round.setup.starsNeeded = 1;
    round.setup.autoFinish = 1;
    // Four table cards: the first star (a quarter) needs one card; the second (a half) needs two, or one and two
    // stock cards paid at the win.
    TRoundRules& rules = round.Start(TouchingRow({{"clubs", 5}, {"clubs", 9}, {"clubs", 11}, {"clubs", 13}}),
                                     "spades 2, spades 3, hearts 6");
    ASSERT_EQ(rules.ClickTable(0).kind, TRoundEventKind::Played);
    EXPECT_EQ(rules.Stars(), 1);
    // One star is needed and met, no hat is on the table and autoFinish is on, so the round ends
    // with three cards still lying there.
    const TRoundEvent end = rules.CheckEnd();
    ASSERT_EQ(end.kind, TRoundEventKind::Ended) << "auto-finish: the star is met and no hat is left";
    EXPECT_EQ(end.outcome, TRoundOutcome::Won);
    EXPECT_EQ(end.stockBonusCards, 2);
    EXPECT_EQ(rules.Stars(), 2);
    // Winning is not the same as perfect, which needs a cleared table.
    EXPECT_FALSE(rules.Perfect());
}

// Removes what holds the auto-finish back one at a time. The star is met by the first play, so
// each CheckEnd that returns Nothing is due to the hat or to the money card.
TEST(RoundEndTest, AutoFinishWaitsForHatsAndForASpecialCardOnTheDiscardPile)
{
    TRoundFixture round;
    round.setup.gameMode = 1;
    round.setup.autoFinish = 1;
    TRoundRules& rules = round.Start(TouchingRow({{"clubs", 5}, {"clubs", 9}}) + "700 300 0 0 spades 4 hat\n",
                                     "spades 2, money 0, hearts 6");
    ASSERT_EQ(rules.ClickTable(0).kind, TRoundEventKind::Played);
    EXPECT_GE(rules.Stars(), 1);
    EXPECT_EQ(rules.CheckEnd().kind, TRoundEventKind::Nothing) << "a hat is still on the table";
    // The 4 goes on the 5 and collects the hat. The money card is drawn before the next check, so
    // that a second reason to wait is in place at once.
    ASSERT_EQ(rules.ClickTable(2).kind, TRoundEventKind::Played);
    ASSERT_EQ(rules.Draw().kind, TRoundEventKind::Drew);
    EXPECT_EQ(rules.CheckEnd().kind, TRoundEventKind::Nothing) << "the money card waits on the discard pile";
    ASSERT_EQ(rules.TakeSpecialFromDiscard().points, 50);
    EXPECT_EQ(rules.CheckEnd().outcome, TRoundOutcome::Won);
}

// Decides the round early and then tries the moves again, checking that each is refused and that
// the outcome, the top card and the table stay as they were.
TEST(RoundEndTest, TheOutcomeNeverChangesOnceDecided)
{
    TRoundFixture round;
    round.setup.starsNeeded = 1;
    // The tools and the wild card are owned, so their refusals after the end cannot come from
    // having none.
    round.setup.items.cleaver = 2;
    round.setup.items.pepperGrinder = 2;
    round.setup.items.woodenspoon = 2;
    round.setup.items.menuboard = 1;
    round.setup.wildCards = {1};
    TRoundRules& rules = round.Start(TouchingRow({{"clubs", 5}, {"clubs", 9}, {"clubs", 11}, {"clubs", 13}}) +
                                         "800 300 0 0 special 0 knife\n",
                                     "hearts 6");
    // The 6 was the only stock card, so Finish is open at once, before any card is played, and the
    // round is lost without a star.
    ASSERT_TRUE(rules.CanFinish());
    const TRoundEvent end = rules.Finish();
    ASSERT_EQ(end.outcome, TRoundOutcome::Lost) << "no star: nothing was cleared";
    const int top = rules.DiscardTop();
    const std::vector<int> table = rules.Table();
    // The 5 would fit the 6 and the knife could be taken, but once the round is decided both
    // clicks return Nothing, not even a shake.
    EXPECT_EQ(rules.ClickTable(0).kind, TRoundEventKind::Nothing);
    EXPECT_EQ(rules.ClickTable(4).kind, TRoundEventKind::Nothing);
    EXPECT_EQ(rules.UseCleaver().kind, TRoundEventKind::Nothing);
    EXPECT_EQ(rules.UseGrinder().kind, TRoundEventKind::Nothing);
    EXPECT_EQ(rules.UseSpoon().kind, TRoundEventKind::Nothing);
    EXPECT_EQ(rules.UseWildCards().kind, TRoundEventKind::Nothing);
    EXPECT_EQ(rules.Finish().kind, TRoundEventKind::Nothing);
    EXPECT_EQ(rules.CheckEnd().kind, TRoundEventKind::Nothing);
    EXPECT_EQ(rules.DeveloperClear().kind, TRoundEventKind::Nothing);
    EXPECT_TRUE(rules.ValidPlays().empty());
    EXPECT_EQ(rules.Outcome(), TRoundOutcome::Lost);
    EXPECT_EQ(rules.DiscardTop(), top);
    EXPECT_EQ(rules.Table(), table);
}

// Finishing by hand needs an empty stock, and winning that way needs both the stars and the hats.
// The cases meet both, miss the hat, and miss the stars.
TEST(RoundEndTest, FinishIsOfferedOnlyWithAnEmptyStockAndWinsWithTheStarsAndEveryHat)
{
    struct TFinishCase
    {
        std::string what;
        int starsNeeded;
        // The 8 takes either card, so the two choices clear the same number of cards and differ
        // only in whether the hat is collected.
        int secondCard; // played on the drawn 8: the 9 of clubs (1) or the 7 with the hat (4)
        TRoundOutcome outcome;
    };
    const TFinishCase cases[] = {
        {"one star met, hat collected", 1, 4, TRoundOutcome::Won},
        {"one star met, hat still on the table", 1, 1, TRoundOutcome::Lost},
        {"three stars needed, one met", 3, 4, TRoundOutcome::Lost},
    };
    for (const TFinishCase& test : cases)
    {
        TRoundFixture round;
        round.setup.gameMode = 1;
        round.setup.starsNeeded = test.starsNeeded;
        TRoundRules& rules = round.Start(TouchingRow({{"clubs", 5}, {"clubs", 9}, {"clubs", 11}, {"clubs", 13}}) +
                                             "800 300 0 0 hearts 7 hat\n",
                                         "hearts 8, hearts 6");
        ASSERT_EQ(rules.ClickTable(0).kind, TRoundEventKind::Played) << test.what;
        // The 8 is still undrawn here, so Finish stays closed although the first card has been
        // played.
        EXPECT_FALSE(rules.CanFinish()) << test.what << ": a card is left in the stock";
        ASSERT_EQ(rules.Draw().kind, TRoundEventKind::Drew) << test.what;
        ASSERT_EQ(rules.ClickTable(test.secondCard).kind, TRoundEventKind::Played) << test.what;
        // Two of five is 40 percent, past the first mark at a quarter and below the second at a
        // half. It is the same for either second card.
        EXPECT_EQ(rules.Stars(), 1) << test.what << ": two of five cards pass the first mark";
        ASSERT_TRUE(rules.CanFinish()) << test.what;
        EXPECT_EQ(rules.Finish().outcome, test.outcome) << test.what;
        // Three cards are left on the table in each case, so even the won round is not perfect.
        EXPECT_FALSE(rules.Perfect()) << test.what;
    }
}
} // namespace
