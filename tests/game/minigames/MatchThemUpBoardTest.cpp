/*
 * Plays the memory game on tables written as text and checks turning, comparing, scoring and the
 * two ways to end. MemoryGame turns rows into cards and back, sends clicks to card places and
 * collects the events of all ticks. Two clicks start two turns; when both are done the pair is
 * compared, then a pause follows before the next try. A matched pair spins away while play goes
 * on, so cards on their way out share the table with cards in play. The outcome is reported until
 * EndAccepted is called.
 */
#include "game/minigames/MatchThemUpBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using State = TMatchThemUpState;
using Event = TMatchThemUpEventKind;

// A game on a placed table, driven tick by tick at the nominal 5 ms per tick. Tables are written as the three
// rows seen on screen, four cards each: the picture number and D face down, U face up, R face up and leaving;
// "--" is an empty place.
class MemoryGame
{
public:
    explicit MemoryGame(int seconds = 20, std::uint64_t seed = 1) : random(seed), board(random, Setup(seconds)) {}

    // Builds a normal dealt game first and then swaps in the written table, because Cards asks the
    // board for the place of each slot.
    MemoryGame(const std::vector<std::string>& rows, State state, int seconds = 20) : MemoryGame(seconds)
    {
        board.PlaceCards(Cards(rows), state);
    }

    static TMatchThemUpSetup Setup(int seconds)
    {
        TMatchThemUpSetup setup;
        setup.seconds = seconds;
        return setup;
    }

    std::vector<TMatchCard> Cards(const std::vector<std::string>& rows) const
    {
        std::vector<std::vector<std::string>> tokens;
        for (const std::string& row : rows)
        {
            std::istringstream words(row);
            tokens.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
            EXPECT_EQ(tokens.back().size(), 4u) << row;
        }
        std::vector<TMatchCard> cards;
        // Columns on the outside, rows on the inside, the order in which the board deals. With no
        // empty places, index 1 is column 0, row 1 and index 3 is column 1, row 0; tests that
        // index Cards rely on this.
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < static_cast<int>(tokens.size()); ++row)
            {
                const std::string& token = tokens[row][column];
                // An empty place adds no card, so the cards after it move up one index.
                if (token == "--")
                    continue;
                TMatchCard card;
                card.id = token[0] - '0';
                card.isFaceDown = token[1] == 'D' ? 1 : 0;
                // A leaving card is face up as well: R sets remove and leaves isFaceDown at 0.
                card.remove = token[1] == 'R' ? 1 : 0;
                // The sign of scaleX shows the side: -1 at rest face down, 1 face up, and it
                // passes through the values between during a turn.
                card.scaleX = card.isFaceDown != 0 ? -1.0f : 1.0f;
                card.scaleY = 1;
                card.x = board.SlotX(column);
                card.y = board.SlotY(row);
                cards.push_back(card);
            }
        return cards;
    }

    // The table as rows again, from the cards' places.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows(3, "-- -- -- --");
        for (const TMatchCard& card : board.Cards())
        {
            // Undoes the slot positions: x 557 gives (557 - 357) / 100 = column 2 and y 409 gives
            // (409 - 259) / 150 = row 1.
            const int column = (static_cast<int>(card.x) - 357) / 100;
            const int row = (static_cast<int>(card.y) - 259) / 150;
            // Each place takes three characters, two for the card and a space, so column 2 starts
            // at character 6.
            rows[row][column * 3] = static_cast<char>('0' + card.id);
            rows[row][column * 3 + 1] = card.remove != 0 ? 'R' : card.isFaceDown != 0 ? 'D' : 'U';
        }
        return rows;
    }

    void Tick(const TMatchThemUpPointer& pointer = {})
    {
        now += 5;
        const std::vector<TMatchThemUpEvent> fresh = board.Logic(delta, now, pointer);
        events.insert(events.end(), fresh.begin(), fresh.end());
    }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            Tick();
    }

    // A click is itself one tick, so it counts in the tick sums of the tests.
    void Click(int column, int row) { Tick({board.SlotX(column), board.SlotY(row), 1}); }

    bool RunUntil(State wanted, int limit = 500)
    {
        // Looks at the state before ticking: one that already holds needs no tick, and the limit
        // keeps a stuck game from looping for ever.
        for (int i = 0; i < limit && board.State() != wanted; ++i)
            Tick();
        return board.State() == wanted;
    }

    int Count(Event kind) const
    {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [kind](const TMatchThemUpEvent& e) { return e.kind == kind; }));
    }

    // Declared before board because members are initialised in this order and the board's
    // constructor takes the generator.
    TRandom random;
    TMatchThemUpBoard board;
    float delta = 1.0f; // the step of each tick: below 1 for the last part-tick of a frame
    int now = 0;
    std::vector<TMatchThemUpEvent> events;
};

// Each picture is there twice and never twice in one row, for example 1 at column 0, row 0 and at
// column 2, row 1.
const std::vector<std::string> AllDown = {"1D 2D 3D 4D", "5D 6D 1D 2D", "3D 4D 5D 6D"};

TEST(MatchThemUpTest, TwelveCardsInSixPairsAreDealtColumnByColumn)
{
    std::set<std::vector<int>> orders;
    for (std::uint64_t seed = 1; seed <= 50; ++seed)
    {
        MemoryGame game(20, seed);
        const std::vector<TMatchCard>& cards = game.board.Cards();
        ASSERT_EQ(cards.size(), 12u);
        std::map<int, int> perId;
        std::vector<int> order;
        for (size_t i = 0; i < cards.size(); ++i)
        {
            ++perId[cards[i].id];
            order.push_back(cards[i].id);
            // Three cards fill a column before the next begins: card 5 is in column 5 / 3 = 1 and
            // row 5 % 3 = 2, at (457, 559).
            EXPECT_FLOAT_EQ(cards[i].x, 357 + 100 * static_cast<int>(i / 3));
            EXPECT_FLOAT_EQ(cards[i].y, 259 + 150 * static_cast<int>(i % 3));
            EXPECT_EQ(cards[i].isFaceDown, 0);
            // The cards are dealt face up with no width and grow in from there.
            EXPECT_FLOAT_EQ(cards[i].scaleX, 0);
        }
        EXPECT_EQ(perId, (std::map<int, int>{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}));
        orders.insert(order);
    }
    // Equal orders from different seeds are possible, so a few are allowed among the 50.
    EXPECT_GT(orders.size(), 45u);
    EXPECT_EQ(MemoryGame(20, 9).board.Cards()[5].id, MemoryGame(20, 9).board.Cards()[5].id);
    EXPECT_EQ(MemoryGame().board.Cards()[0].FaceImage().substr(0, 5), "match");
}

TEST(MatchThemUpTest, CardsGrowInShowTheirFacesThenTurnDown)
{
    MemoryGame game;
    EXPECT_EQ(game.board.State(), State::START);
    // Clicks while the cards grow in, while they are shown and while they turn do nothing.
    game.Ticks(49);
    // With this click 50 of about 100 growing ticks have passed, so the width is near one half,
    // which also shows that the click did not disturb it.
    game.Click(0, 0);
    EXPECT_GT(game.board.Cards()[0].scaleX, 0.4f);
    EXPECT_LT(game.board.Cards()[0].scaleX, 0.6f);
    ASSERT_TRUE(game.RunUntil(State::WAIT));
    EXPECT_FLOAT_EQ(game.board.Cards()[0].scaleX, 1);
    game.Click(1, 1);
    EXPECT_EQ(game.board.State(), State::WAIT);
    ASSERT_TRUE(game.RunUntil(State::NO_CARDS, 101));
    // All twelve cards turn down together and make a single flip event, not one each.
    EXPECT_EQ(game.Count(Event::CardFlip), 1);
    // The state already allows a first card, but the cards are still turning for about 67 ticks.
    // Clicks 1 and 32 ticks into that turn must not pick one.
    game.Click(2, 2);
    game.Ticks(30);
    game.Click(2, 2);
    EXPECT_EQ(game.board.State(), State::NO_CARDS);
    game.Ticks(40);
    for (const TMatchCard& card : game.board.Cards())
    {
        EXPECT_EQ(card.isFaceDown, 1);
        EXPECT_FLOAT_EQ(card.scaleX, -1);
        EXPECT_EQ(card.showFace, 0);
    }
    EXPECT_EQ(game.Count(Event::CardFlip), 1);
}

TEST(MatchThemUpTest, TimingsScaleWithTheTickStep)
{
    MemoryGame game;
    game.delta = 0.5f;
    // 100 whole ticks of growing in, give or take the rounding of the summed steps.
    game.Ticks(199);
    EXPECT_EQ(game.board.State(), State::START);
    // The half steps are summed as floats, so the end may come one tick early or late; the limit
    // of 2 leaves room for that.
    EXPECT_TRUE(game.RunUntil(State::WAIT, 2));
    MemoryGame turning(AllDown, State::NO_CARDS);
    turning.delta = 0.5f;
    turning.Click(0, 0);
    // A turn at 0.015 per tick takes 67 whole ticks, so 134 half ticks.
    turning.Ticks(132);
    // isFaceDown changes only when the turn is complete, so the card still counts as face down
    // just before the end.
    EXPECT_EQ(turning.board.Cards()[0].isFaceDown, 1);
    turning.Ticks(2);
    EXPECT_EQ(turning.board.Cards()[0].isFaceDown, 0);
}

TEST(MatchThemUpTest, AMatchingPairScoresAndSpinsAway)
{
    MemoryGame game(AllDown, State::NO_CARDS);
    game.Click(0, 0);
    EXPECT_EQ(game.board.State(), State::ONE_CARD);
    // Column 2, row 1 holds the other 1 of AllDown.
    game.Click(2, 1);
    EXPECT_EQ(game.board.State(), State::TWO_CARDS);
    EXPECT_EQ(game.Count(Event::CardFlip), 2);
    // Both turns take about 67 ticks; the comparison follows.
    ASSERT_TRUE(game.RunUntil(State::CHECK, 70));
    EXPECT_EQ(game.Rows(), (std::vector<std::string>{"1U 2D 3D 4D", "5D 6D 1U 2D", "3D 4D 5D 6D"}));
    // The comparison takes a tick of its own after both turns have ended.
    game.Tick();
    EXPECT_EQ(game.board.State(), State::RESET);
    EXPECT_EQ(game.Count(Event::PairMatched), 1);
    const std::vector<TScoreAward> awards = game.board.Points().TakeAwards();
    // Each card of the pair has its own award at its own place, and together they make 100.
    ASSERT_EQ(awards.size(), 2u);
    EXPECT_FLOAT_EQ(awards[0].x, 357);
    EXPECT_FLOAT_EQ(awards[0].y, 259);
    EXPECT_FLOAT_EQ(awards[1].x, 557);
    EXPECT_FLOAT_EQ(awards[1].y, 409);
    EXPECT_EQ(awards[0].points + awards[1].points, 100);
    EXPECT_EQ(game.Rows(), (std::vector<std::string>{"1R 2D 3D 4D", "5D 6D 1R 2D", "3D 4D 5D 6D"}));
    // About 50 ticks of pause (until the timer falls below 0), with nothing left to turn back.
    game.Ticks(49);
    EXPECT_EQ(game.board.State(), State::RESET);
    EXPECT_TRUE(game.RunUntil(State::NO_CARDS, 2));
    // No third flip: both cards up are leaving, so the pause ends with nothing to turn back.
    EXPECT_EQ(game.Count(Event::CardFlip), 2);
    // The spin began with the comparison and is about half done when the next try may start, so
    // the card is still in the list, turned and shrunk.
    const TMatchCard& leaving = game.board.Cards()[0];
    EXPECT_GT(leaving.rotation, 90);
    EXPECT_LT(leaving.scaleX, 0.9f);
    game.Ticks(50);
    EXPECT_EQ(game.Rows(), (std::vector<std::string>{"-- 2D 3D 4D", "5D 6D -- 2D", "3D 4D 5D 6D"}));
}

TEST(MatchThemUpTest, AWrongPairTurnsBackFiftyTicksAfterTheComparison)
{
    MemoryGame game(AllDown, State::NO_CARDS);
    // These places hold a 2 and a 6.
    game.Click(1, 0);
    game.Click(3, 2);
    ASSERT_TRUE(game.RunUntil(State::CHECK, 70));
    game.Tick();
    EXPECT_EQ(game.Count(Event::Mismatch), 1);
    EXPECT_EQ(game.board.Points().Total(), 0);
    game.Ticks(49);
    EXPECT_EQ(game.Count(Event::CardFlip), 2);
    EXPECT_TRUE(game.RunUntil(State::NO_CARDS, 2));
    // The two cards turn back together with one flip event, which makes 3 and not 4.
    EXPECT_EQ(game.Count(Event::CardFlip), 3);
    // The turn back takes about 67 ticks as well, after which the table is as it was before the
    // try.
    game.Ticks(70);
    EXPECT_EQ(game.Rows(), AllDown);
}

TEST(MatchThemUpTest, OnlyTwoFaceDownCardsTurnPerTry)
{
    MemoryGame game({"1D 2D 3U 4D", "5D 6D 1D 2D", "3D 4D 5D 6D"}, State::NO_CARDS);
    // A face-up card, and the same card twice, do not count.
    game.Click(2, 0);
    EXPECT_EQ(game.board.State(), State::NO_CARDS);
    game.Click(0, 0);
    // The first card is already turning, so clicking it again neither counts as the second card
    // nor makes another flip.
    game.Click(0, 0);
    EXPECT_EQ(game.board.State(), State::ONE_CARD);
    game.Click(1, 0);
    EXPECT_EQ(game.board.State(), State::TWO_CARDS);
    // A third card while two turn, and any card during the pause, do nothing.
    game.Click(0, 1);
    ASSERT_TRUE(game.RunUntil(State::RESET, 80));
    game.Click(0, 2);
    EXPECT_EQ(game.Count(Event::CardFlip), 2);
    // Index 1 is column 0, row 1, the third card clicked while the other two were turning.
    EXPECT_EQ(game.board.Cards()[1].showFace, 0);
    EXPECT_EQ(game.board.Cards()[1].isFaceDown, 1);
    // A click outside every card.
    ASSERT_TRUE(game.RunUntil(State::NO_CARDS, 80));
    // x 407 lies midway between column 0 at 357 and column 1 at 457, in the gap between the cards.
    game.Tick({407, 259, 1});
    EXPECT_EQ(game.board.State(), State::NO_CARDS);
}

struct TCompareCase
{
    std::string what;
    std::vector<std::string> table;
    int points;
    int matched;
    int mismatched;
};

TEST(MatchThemUpTest, ExactlyTheTwoFaceUpCardsStillInPlayAreCompared)
{
    // Leaving cards lie face up too but must not be counted, or a pair beside them would look like
    // four cards. With one or three cards up nothing is compared, even though the three include a
    // pair.
    const std::vector<TCompareCase> cases = {
        {"a pair", {"1U 2D 3D 4D", "5D 6D 1U 2D", "3D 4D 5D 6D"}, 100, 1, 0},
        {"a pair beside a pair still leaving", {"1U 2R 3D 4D", "5D 6D 1U 2R", "3D 4D 5D 6D"}, 100, 1, 0},
        {"a wrong pair beside a pair still leaving", {"1U 2R 3D 4D", "5D 6D 3U 2R", "-- 4D 5D 6D"}, 0, 0, 1},
        {"three face up", {"1U 1U 3U 4D", "5D 6D 3D 2D", "2D 4D 5D 6D"}, 0, 0, 0},
        {"one face up", {"1U 2D 3D 4D", "5D 6D 1D 2D", "3D 4D 5D 6D"}, 0, 0, 0},
    };
    for (const TCompareCase& test : cases)
    {
        MemoryGame game(test.table, State::CHECK);
        game.Tick();
        // The pause follows whether or not there was a comparison, so the table cannot get stuck
        // with a wrong number of cards up.
        EXPECT_EQ(game.board.State(), State::RESET) << test.what;
        EXPECT_EQ(game.board.Points().Total(), test.points) << test.what;
        EXPECT_EQ(game.Count(Event::PairMatched), test.matched) << test.what;
        EXPECT_EQ(game.Count(Event::Mismatch), test.mismatched) << test.what;
        // Whatever was compared, every face-up card in play turns back down after the pause.
        ASSERT_TRUE(game.RunUntil(State::NO_CARDS, 60)) << test.what;
        // Long enough for the turn back, about 67 ticks, and for a matched pair to finish its spin
        // and leave the list.
        game.Ticks(150);
        for (const TMatchCard& card : game.board.Cards())
            EXPECT_EQ(card.isFaceDown, 1) << test.what << ", card " << card.id;
    }
}

TEST(MatchThemUpTest, CardsLeavingTogetherAllGoAndTheNextStillTurns)
{
    // The first three cards in the list are the two leaving ones and the 5, since column 0 comes
    // first.
    MemoryGame game({"1R 2D 3D 4D", "1R 6D 3D 2D", "5U 4D 5D 6D"}, State::NO_CARDS);
    std::vector<TMatchCard> cards = game.board.Cards();
    // Both leaving cards end their spin on the next tick; the card after them is turning face down.
    cards[0].timer = 0.995f;
    cards[1].timer = 0.995f;
    cards[2].flipCard = 1;
    // The cards were changed in a copy, so they have to be placed again to take effect.
    game.board.PlaceCards(cards, State::NO_CARDS);
    game.Tick();
    ASSERT_EQ(game.board.Cards().size(), 10u);
    EXPECT_EQ(game.board.Cards()[0].id, 5);
    // Removing two neighbours in one tick must not make the loop skip the card behind them: its
    // timer has to have moved in that same tick.
    EXPECT_GT(game.board.Cards()[0].timer, 0);
    EXPECT_EQ(game.Rows(), (std::vector<std::string>{"-- 2D 3D 4D", "-- 6D 3D 2D", "5U 4D 5D 6D"}));
}

TEST(MatchThemUpTest, TheLastPairWinsOnceItHasLeftTheTable)
{
    MemoryGame game({"-- -- -- --", "-- 6D -- --", "-- -- -- 6D"}, State::NO_CARDS);
    game.Click(1, 1);
    game.Click(3, 2);
    ASSERT_TRUE(game.RunUntil(State::RESET, 80));
    // The points are paid at the comparison, long before the cards are gone.
    EXPECT_EQ(game.board.Points().Total(), 100);
    while (!game.board.Cards().empty())
    {
        // Scoring the last pair is not yet a win; the outcome waits until the table is empty, and
        // shows on the tick after that.
        EXPECT_EQ(game.board.Outcome(), TMiniGameOutcome::None);
        game.Tick();
    }
    game.Tick();
    EXPECT_EQ(game.board.Outcome(), TMiniGameOutcome::Won);
    // Refused by a busy overlay: due again on the next tick, until accepted.
    game.Tick();
    EXPECT_EQ(game.board.Outcome(), TMiniGameOutcome::Won);
    game.board.EndAccepted();
    // Accepting moves the game to its final state, from which the win is not reported again.
    EXPECT_EQ(game.board.State(), State::FINISH);
    EXPECT_EQ(game.board.Outcome(), TMiniGameOutcome::None);
}

TEST(MatchThemUpTest, AllSixPairsScoreSixHundredAndWin)
{
    MemoryGame game(20, 5);
    ASSERT_TRUE(game.RunUntil(State::NO_CARDS, 300));
    // NO_CARDS begins while the cards are still turning down, and a click on a turning card would
    // be lost.
    game.Ticks(70);
    int tries = 0;
    // The sixth pair is still spinning away when its try ends, so the table is not empty then; the
    // count of tries ends the loop.
    while (!game.board.Cards().empty() && tries++ < 6)
    {
        // Turn the first card in play and its partner.
        const std::vector<TMatchCard> cards = game.board.Cards();
        // The pair matched before may still be on its way out at the front of the list, so cards
        // marked for removal are passed over.
        const auto first = std::find_if(cards.begin(), cards.end(), [](const TMatchCard& c) { return c.remove == 0; });
        ASSERT_NE(first, cards.end());
        // Searching behind the first card is enough: had its partner stood in front of it, the
        // search would have stopped there.
        const auto partner =
            std::find_if(first + 1, cards.end(), [&](const TMatchCard& c) { return c.id == first->id; });
        ASSERT_NE(partner, cards.end());
        game.Tick({first->x, first->y, 1});
        game.Tick({partner->x, partner->y, 1});
        ASSERT_TRUE(game.RunUntil(State::NO_CARDS, 200));
    }
    for (int i = 0; i < 200 && game.board.Outcome() == TMiniGameOutcome::None; ++i)
        game.Tick();
    EXPECT_EQ(game.board.Outcome(), TMiniGameOutcome::Won);
    EXPECT_EQ(game.board.Points().Total(), 600);
    EXPECT_EQ(game.Count(Event::PairMatched), 6);
}

TEST(MatchThemUpTest, TheClockRunningOutMidTurnEndsTheGameAndKeepsThePoints)
{
    MemoryGame game({"1U 2D 3D 4D", "5D 6D 1U 2D", "3D 4D 5D 6D"}, State::CHECK, 1);
    game.Tick();
    EXPECT_EQ(game.board.Points().Total(), 100);
    ASSERT_TRUE(game.RunUntil(State::NO_CARDS, 60));
    game.Click(1, 0);
    game.Ticks(20);
    // The second second ends: time up at once, in the middle of the turn.
    while (!game.board.Clock().Reached())
        game.Tick();
    // As with a win, the outcome is read one tick after the cause, here the clock reaching its
    // end.
    game.Tick();
    EXPECT_EQ(game.board.Outcome(), TMiniGameOutcome::TimeUp);
    const std::vector<std::string> frozen = game.Rows();
    const float turn = game.board.Cards()[3].timer;
    game.Ticks(30);
    // Once time is up, further ticks change neither the table nor the timer of a card, and the 100
    // points earned before stay.
    EXPECT_EQ(game.Rows(), frozen);
    EXPECT_FLOAT_EQ(game.board.Cards()[3].timer, turn);
    game.board.EndAccepted();
    EXPECT_EQ(game.board.Outcome(), TMiniGameOutcome::None);
    EXPECT_EQ(game.board.Points().Total(), 100);
    EXPECT_EQ(game.Count(Event::ClockTick), 1);
}
} // namespace
