/*
 * Steps cards and their piles through time and checks the state they end in: turning over,
 * covering, shaking, tinting, flying and fading. Most of the timed tests put a card with hand-set
 * fields into a pile and call the pile's Manage through RunTicks; others call the card's own step
 * directly. Lambdas set as hooks on the pile stand for the game screen and record what it would be
 * asked. A move needs its start stored with StoreOriginalCoords, then a target, then moving set to
 * 1; an overlap test needs checkOverlap set to 1.
 */
#include "game/play/Card.h"

#include "game/play/Deck.h"
#include "game/play/DiscardPile.h"
#include "game/play/GameCardPile.h"
#include "game/play/MovingCardPile.h"
#include "game/play/PlayFixture.h"
#include "game/play/ScatterList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
class CardTest : public TPlayFixture
{
protected:
    // Every card made here uses frame 0 whatever its suit and value, so tests that need distinct
    // faces build a TDeck instead.
    TCardRef NewCard(const std::string& suit = "hearts", int value = 5)
    {
        return TCard::CreateCard(suit, value, 0, Game->ImageBank->Find("cards1"), Game->ImageBank->Find("backcard"));
    }

    // A resting table card at (x, y) with this z, face down as dealt.
    TCardRef TableCard(TGameCardPile& pile, float x, float y, int z)
    {
        TCardRef card = NewCard();
        card->SetPos(x, y);
        card->z = z;
        card->isFaceDown = 1;
        // The side is held twice, as a flag and as the sign of ScaleX: -1 shows the back and 1 the
        // face. Both are set together so that a later turn starts from a consistent state.
        card->ScaleX = -1;
        pile.PutCard(card);
        return card;
    }
};

TEST_F(CardTest, TurningOverLiftsAtMidTurnAndEndsFaceUp)
{
    TCardRef card = NewCard();
    card->isFaceDown = 1;
    card->ScaleX = -1;
    card->flipCard = 1;
    // The timer gains 0.01 a tick, so 50 ticks reach the middle, where ScaleX passes through 0 on
    // its way from -1 to 1 and the card is at 1.17 of its height.
    RunTicks(50, [&] { card->ShowFrontOfCard(); });
    EXPECT_NEAR(card->timer, 0.5f, 1e-4);
    EXPECT_NEAR(card->ScaleX, 0.0f, 1e-3);
    EXPECT_NEAR(card->ScaleY, 1.17f, 1e-3);
    EXPECT_EQ(card->isFaceDown, 1);
    int ticks = 50;
    // The limit of 200 keeps a turn that never finishes from hanging the test; the tick range
    // checked below then fails.
    while (card->flipCard && ticks < 200)
    {
        card->ShowFrontOfCard();
        ++ticks;
    }
    EXPECT_GE(ticks, 100);
    EXPECT_LE(ticks, 101); // 100 steps of 0.01 in floats may fall just short of 1
    EXPECT_EQ(card->isFaceDown, 0);
    EXPECT_EQ(card->ScaleX, 1);
    EXPECT_EQ(card->ScaleY, 1);
    // The timer must return to zero, since ApplyCover reads any other value as a turn still
    // running and would leave the card frozen.
    EXPECT_EQ(card->timer, 0);
}

TEST_F(CardTest, OverlapTurnsTheTableToMatchWhatCoversWhat)
{
    auto pile = TGameCardPile::Create();
    // high lies 50 to the right of low and 40 further down, close enough to overlap, and its
    // greater z makes it the one on top. alone is far from all the others.
    TCardRef low = TableCard(*pile, 100, 300, 0);
    TCardRef high = TableCard(*pile, 150, 340, 1);
    TCardRef alone = TableCard(*pile, 700, 300, 0);
    TCardRef pinned = TableCard(*pile, 60, 260, -1); // under low: covered, but shown face up
    pinned->showFace = 1;
    // A request for one test: Manage clears the flag when it has done the work, so it must be set
    // again after each change to the table.
    pile->checkOverlap = 1;
    // A turn takes about 100 ticks, so 120 leave time for the test and the whole turn.
    RunTicks(120, [&] { pile->Manage(); });

    EXPECT_EQ(pile->checkOverlap, 0);
    EXPECT_EQ(high->isFaceDown, 0);
    EXPECT_EQ(high->canClickOn, 1);
    // high can be clicked but still touches low, while alone touches nobody; that is the
    // difference between lastCard 0 and 1 here.
    EXPECT_EQ(high->lastCard, 0);
    EXPECT_EQ(low->isFaceDown, 1);
    EXPECT_EQ(low->canClickOn, 0);
    EXPECT_EQ(alone->isFaceDown, 0);
    EXPECT_EQ(alone->canClickOn, 1);
    EXPECT_EQ(alone->lastCard, 1);
    EXPECT_EQ(pinned->isFaceDown, 0);
    // showFace changes which side is seen, not whether the card can be played.
    EXPECT_EQ(pinned->canClickOn, 0);

    // The top card leaves: the next test uncovers the card under it.
    pile->PullACard(high);
    pile->checkOverlap = 1;
    RunTicks(120, [&] { pile->Manage(); });
    // pinned still touches low, but from below with z -1, so it does not keep low covered.
    EXPECT_EQ(low->isFaceDown, 0);
    EXPECT_EQ(low->canClickOn, 1);
}

TEST_F(CardTest, ShakingEndsOnTheSavedPlaceAndAngleAndIgnoresASecondRequest)
{
    // Both card sizes and an uneven time step are tried because the end must be exact, however the
    // steps fall.
    for (float cardScale : {1.0f, 1.3f})
        for (float delta : {1.0f, 0.37f})
        {
            Game->FixedRateLogic->Delta = delta;
            TCardRef card = NewCard();
            card->cardScale = cardScale;
            card->SetPos(200, 300);
            card->StoreOriginalCoords();
            card->startRotation = card->Rotation = 7;
            card->ShakeCard(0.4f);
            // One step puts the shake under way before the second request comes, whose speed of
            // 2.0 must then leave the 0.4 alone.
            card->ShakeCardMovement();
            card->ShakeCard(2.0f);
            EXPECT_EQ(card->shakeSpeed, 0.4f);
            float lowest = card->Rotation;
            int ticks = 0;
            while (card->shake > 0 && ticks < 2000)
            {
                card->ShakeCardMovement();
                lowest = std::min(lowest, card->Rotation);
                ++ticks;
            }
            EXPECT_LT(ticks, 2000);
            // A card that never moved would pass all the end checks below, so the lowest angle
            // seen has to prove that it did turn.
            EXPECT_LT(lowest, 7.0f) << "the card never turned";
            // Compared exactly: the end has to be the stored values themselves, not a sum of small
            // steps that comes close to them.
            EXPECT_EQ(card->Rotation, 7);
            EXPECT_EQ(card->x, 200);
            EXPECT_EQ(card->y, 300);
        }
}

TEST_F(CardTest, TableTintDarkensCardsThatCannotBeClickedAndSnapsBack)
{
    auto pile = TGameCardPile::Create();
    TCardRef card = TableCard(*pile, 100, 100, 0);
    card->isFaceDown = 0;
    card->ScaleX = 1;
    // Darkening goes in small steps and stops at 220, and 200 ticks are enough to get there. The
    // way back to 255 takes a single Manage call.
    RunTicks(200, [&] { card->Manage(0); });
    EXPECT_EQ(card->r, 220);
    EXPECT_EQ(card->b, 220);
    card->canClickOn = 1;
    card->Manage(0);
    EXPECT_EQ(card->r, 255);
    card->canClickOn = 0;
    card->steak = 1; // blocked cards brighten instead
    card->r = card->g = card->b = 240;
    card->Manage(0);
    // One tick adds 0.4 to 240, where an unblocked card that cannot be clicked would have been
    // darkened.
    EXPECT_NEAR(card->g, 240.4f, 1e-3);
}

TEST_F(CardTest, GetCardOutOfRangeLogsAndAnswersNone)
{
    auto pile = TDiscardPile::Create();
    std::vector<std::string> lines;
    pile->Log = [&](const std::string& line) { lines.push_back(line); };
    pile->PutCard(NewCard());
    // Cards are numbered from 1, so with one card in the pile both 0 and 2 are out of range.
    EXPECT_EQ(pile->GetCard(0), nullptr);
    EXPECT_EQ(pile->GetCard(2), nullptr);
    EXPECT_NE(pile->GetCard(1), nullptr);
    EXPECT_EQ(pile->PullCard(2), nullptr);
    EXPECT_EQ(pile->Count(), 1);
    // Two failed GetCard calls and the failed PullCard wrote one line each; the successful
    // GetCard(1) wrote none. ASSERT also protects the indexing below.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Cant Get a Card = number=0 n=1");
    EXPECT_EQ(lines[1], "Cant Get a Card = number=2 n=1");

    TScatterList slots;
    // The copied lambda still refers to the same vector, so the lines of both lists end up
    // together.
    slots.Log = pile->Log;
    slots.cards.push_back(std::make_shared<TScatterCard>());
    EXPECT_EQ(slots.GetCard(1), slots.cards[0]);
    EXPECT_EQ(slots.GetCard(-1), nullptr);
    EXPECT_EQ(lines.back(), "Cant Get a Card = number=-1 n=1");
}

TEST_F(CardTest, ShuffleKeepsEveryCardAndLeavesSmallPilesAlone)
{
    auto pile = TDiscardPile::Create();
    pile->Shuffle();
    EXPECT_EQ(pile->Count(), 0);
    TCardRef only = NewCard();
    pile->PutCard(only);
    pile->Shuffle();
    ASSERT_EQ(pile->Count(), 1);
    EXPECT_EQ(pile->GetCard(1), only);
    // Keys are drawn from 1 to twice the number of cards: 1 to 2 for a single card, 1 to 104 for
    // the full deck.
    EXPECT_GE(only->shuffleorder, 1);
    EXPECT_LE(only->shuffleorder, 2);

    auto deck = TDeck::Create(Game->ImageBank->Find("cards1"), Game->ImageBank->Find("backcard"));
    deck->Shuffle();
    std::set<int> faces;
    int previousKey = 0;
    for (const TCardRef& card : deck->cards)
    {
        faces.insert(card->pos);
        // Equal keys may stand next to each other, as two cards can draw the same one; the order
        // only must not fall.
        EXPECT_GE(card->shuffleorder, previousKey);
        EXPECT_LE(card->shuffleorder, 104);
        previousKey = card->shuffleorder;
    }
    // 52 different frames among the deck's cards show that none was lost or doubled.
    EXPECT_EQ(faces.size(), 52u);
}

TEST_F(CardTest, CompareOrdersByShuffleKey)
{
    TCardRef a = NewCard();
    TCardRef b = NewCard();
    a->shuffleorder = 3;
    b->shuffleorder = 9;
    EXPECT_EQ(a->Compare(*a), 0);
    EXPECT_EQ(a->Compare(*b), -1);
    EXPECT_EQ(b->Compare(*a), 1);
    b->shuffleorder = 3;
    // Two different cards with the same key answer 1, and only the comparison of a card with
    // itself gave 0, so a result of 0 must not be counted on for equal keys.
    EXPECT_EQ(a->Compare(*b), 1);
}

TEST_F(CardTest, DeckIsBuiltInSuitOrderAndFansItsBottomSeven)
{
    auto deck = TDeck::Create(Game->ImageBank->Find("cards1"), Game->ImageBank->Find("backcard"));
    ASSERT_EQ(deck->Count(), 52);
    EXPECT_EQ(deck->GetCard(1)->suit, "clubs");
    EXPECT_EQ(deck->GetCard(1)->value, 1);
    EXPECT_EQ(deck->GetCard(52)->suit, "spades");
    EXPECT_EQ(deck->GetCard(52)->value, 13);
    EXPECT_EQ(deck->GetCard(27)->suit, "hearts"); // index 26: hearts ace
    EXPECT_EQ(deck->GetCard(27)->pos, 26);
    // Cards of a new deck start fully transparent.
    EXPECT_EQ(deck->GetCard(27)->Alpha, 0);
    deck->SetPosition(466, 690);
    // The bottom card lies 45 left of the deck's position, 466 - 45 = 421, and each of the next
    // six is 6 further right, up to 457. From the eighth card on they lie on the position itself.
    const std::vector<float> fanned{421, 427, 433, 439, 445, 451, 457, 466, 466};
    for (size_t i = 0; i < fanned.size(); ++i)
    {
        EXPECT_EQ(deck->cards[i]->x, fanned[i]) << "card " << i;
        // firstPosX has to follow the fan as well, so that it agrees with where the card really
        // lies.
        EXPECT_EQ(deck->cards[i]->firstPosX, fanned[i]);
        EXPECT_EQ(deck->cards[i]->oldHolder.lock(), deck);
    }
}

// Every pile but the stock stacks its cards square on its position; the stock keeps its fan when it is moved
// through a plain holder.
TEST_F(CardTest, PilesPutEveryCardOnTheirPositionAndTheStockFans)
{
    const std::vector<THolderRef> piles{TDiscardPile::Create(), TMovingCardPile::Create(), TGameCardPile::Create(),
                                        TDeck::Create(Game->ImageBank->Find("cards1"),
                                                      Game->ImageBank->Find("backcard"))};
    for (const THolderRef& pile : piles)
    {
        // The deck comes with its 52 cards; the empty piles get nine, so that cards[8] below
        // exists and lies beyond the seven fanned ones.
        if (pile->Count() == 0)
            for (int i = 0; i < 9; ++i)
                pile->PutCard(NewCard());
        // Calling through the base class makes sure the deck's own placing is reached by virtual
        // dispatch and not only through a TDeck.
        THolder& holder = *pile;
        holder.SetPosition(300, 400);
        EXPECT_EQ(pile->x, 300) << pile->name;
        EXPECT_EQ(pile->y, 400) << pile->name;
        const bool fans = pile->name == "Deck";
        // The same offset as in the deck test: 300 - 45 = 255.
        EXPECT_EQ(pile->cards.front()->x, fans ? 255 : 300) << pile->name;
        EXPECT_EQ(pile->cards[8]->x, 300) << pile->name;
        for (const TCardRef& card : pile->cards)
            EXPECT_EQ(card->y, 400) << pile->name;
    }
}

TEST_F(CardTest, AMoveEasesToItsTargetAndLandsExactly)
{
    auto pile = TDiscardPile::Create();
    int arrived = 0;
    int settled = 0;
    pile->CardArrived = [&](TCard&) { ++arrived; };
    pile->AllSettled = [&] { ++settled; };
    TCardRef card = NewCard();
    card->SetPos(10, 20);
    card->StoreOriginalCoords();
    card->ex = 310;
    card->ey = 420;
    card->oldr = 0;
    card->newr = 360;
    card->moving = 1;
    // A move runs from 0 to 1 by this much a tick, so it takes 50 ticks. After 25 the card is
    // half-way: 10 + 300 / 2 = 160, turned by 180 of its 360.
    pile->moveSpeed = 0.02f;
    pile->PutCard(card);
    RunTicks(25, [&] { pile->Manage(); });
    EXPECT_NEAR(card->x, 160, 1e-3); // halfway in time is halfway on a smooth step
    EXPECT_NEAR(card->Rotation, 180, 1e-3);
    EXPECT_EQ(arrived, 0);
    // Five ticks more than the move needs, in case the float steps fall just short of 1.
    RunTicks(30, [&] { pile->Manage(); });
    EXPECT_EQ(card->moving, 0);
    EXPECT_EQ(card->x, 310);
    // The landing place becomes the stored start, ready for the next move.
    EXPECT_EQ(card->oy, 420);
    EXPECT_EQ(card->Rotation, 360);
    EXPECT_EQ(pile->moveSpeed, THolder::DEFAULT_SPEED);
    // Manage goes on running after the landing, yet both hooks must have been called just once.
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(settled, 1);
}

// The end of a move asks the game screen, in this order: drop the pepper grinder, pay a reshuffle bonus that is
// due, then the card has arrived. A bonus move keeps the pile's speed; an ordinary one resets it.
TEST_F(CardTest, AMoveEndsWithTheScreensHooksInOrder)
{
    auto pile = TDiscardPile::Create();
    std::vector<std::string> calls;
    pile->MoveEnding = [&] { calls.push_back("end"); };
    // The hook writes down addBonus as it finds it: still 1 during the call, and cleared to 0 by
    // the end of the move.
    pile->PayScatterBonus = [&](TCard& card) { calls.push_back("bonus " + std::to_string(card.addBonus)); };
    pile->CardArrived = [&](TCard&) { calls.push_back("arrived"); };
    const auto fly = [&](const TCardRef& card) {
        card->SetPos(10, 20);
        card->StoreOriginalCoords();
        card->ex = 310;
        card->ey = 420;
        card->moving = 1;
        pile->PutCard(card);
        RunTicks(60, [&] { pile->Manage(); });
    };
    TCardRef scattered = NewCard();
    scattered->addBonus = 1;
    pile->moveSpeed = 0.02f;
    fly(scattered);
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "bonus 1", "arrived"}));
    EXPECT_EQ(scattered->addBonus, 0);
    EXPECT_EQ(pile->moveSpeed, 0.02f);

    calls.clear();
    // Sets no speed of its own and lands within 60 ticks because the bonus move left 0.02 in
    // place; this ordinary move then puts the default back.
    fly(NewCard());
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "arrived"}));
    EXPECT_EQ(pile->moveSpeed, THolder::DEFAULT_SPEED);
}

// Trail particles, one every five ticks, behind a card played from the table to the discard pile and behind a
// special card in flight; none when the screen does not want them, for a card going back by undo, or for a card
// dealt from the stock.
TEST_F(CardTest, TrailsFollowPlayedAndSpecialCardsOnly)
{
    auto table = TGameCardPile::Create();
    auto stock = TDeck::Create(Game->ImageBank->Find("cards1"), Game->ImageBank->Find("backcard"));
    struct TCase
    {
        const char* what;
        THolderRef from;
        THolderRef to;
        bool wanted;
        bool backByUndo;
        int trails;
        bool special;
    };
    const std::vector<TCase> cases{
        {"played", table, TDiscardPile::Create(), true, false, 11, false}, // ticks 1, 5, 10, ... 50
        {"special card", stock, TMovingCardPile::Create(), true, false, 11, true},
        {"not wanted", table, TDiscardPile::Create(), false, false, 0, false},
        {"undone", table, TDiscardPile::Create(), true, true, 0, false},
        {"from the stock", stock, TDiscardPile::Create(), true, false, 0, false},
    };
    for (const TCase& c : cases)
    {
        // The hooks below hold references to these counters, which end with the round. Each case
        // brings its own target pile, so no later round runs a pile with hooks from an earlier
        // one.
        int trails = 0;
        bool special = false;
        c.to->TrailsWanted = [&] { return c.wanted; };
        c.to->MakeTrail = [&](const TCard&, bool isSpecial) {
            ++trails;
            special = isSpecial;
        };
        TCardRef card = NewCard();
        // The pile the card came from decides about the trail: the same flight to a discard pile
        // leaves one from the table and none from the stock.
        card->oldHolder = c.from;
        card->moveBackToOrigin = c.backByUndo ? 1 : 0;
        card->StoreOriginalCoords();
        card->ex = 500;
        card->moving = 1;
        // 50 ticks at 0.001 cover a twentieth of the move.
        c.to->moveSpeed = 0.001f; // still in flight after the 50 ticks
        c.to->PutCard(card);
        RunTicks(50, [&] { c.to->Manage(); });
        EXPECT_EQ(trails, c.trails) << c.what;
        // With no trail made, the flag keeps its starting false, which is what the rows without
        // trails expect.
        EXPECT_EQ(special, c.special) << c.what;
    }
}

// While the game screen reshuffles the table, overlap tests wait; afterwards they catch up.
TEST_F(CardTest, OverlapWaitsWhileTheTableIsReshuffled)
{
    auto pile = TGameCardPile::Create();
    TCardRef low = TableCard(*pile, 100, 300, 0);
    TCardRef high = TableCard(*pile, 150, 340, 1);
    bool reshuffling = true;
    pile->Reshuffling = [&] { return reshuffling; };
    pile->checkOverlap = 1;
    // Long enough for high to have turned over if the test had not been held back.
    RunTicks(120, [&] { pile->Manage(); });
    EXPECT_EQ(high->isFaceDown, 1);
    EXPECT_EQ(high->canClickOn, 0);

    reshuffling = false;
    pile->checkOverlap = 1;
    RunTicks(120, [&] { pile->Manage(); });
    EXPECT_EQ(high->isFaceDown, 0);
    EXPECT_EQ(high->canClickOn, 1);
    EXPECT_EQ(low->isFaceDown, 1);
}

TEST_F(CardTest, AFadingRemovedCardLeavesItsPileAtTheEndOfItsMove)
{
    auto pile = TGameCardPile::Create();
    TCardRef card = TableCard(*pile, 100, 100, 0);
    card->StoreOriginalCoords();
    // The target is the card's own place, so the move serves only as a clock for the fading.
    card->ex = 100;
    card->ey = 100;
    card->fadeOut = 1;
    card->remove = 1;
    card->moving = 1;
    pile->moveSpeed = 0.01f;
    // At 0.01 a tick, 50 ticks are half the move and leave half the Alpha. The card stays in the
    // pile until the move is over, at about 100 ticks.
    RunTicks(50, [&] { pile->Manage(); });
    EXPECT_NEAR(card->Alpha, 0.5f, 1e-3);
    EXPECT_EQ(pile->Count(), 1);
    RunTicks(60, [&] { pile->Manage(); });
    EXPECT_EQ(pile->Count(), 0);
    // The test holds its own reference, so the card can still be read after the pile has let it
    // go.
    EXPECT_EQ(card->Alpha, 0);
}
} // namespace
