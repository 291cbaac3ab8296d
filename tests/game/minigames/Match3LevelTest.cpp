/*
 * Plays whole match-3 games by feeding the level a pointer and a time step per tick, then checks
 * its state, events, score and outcome. Match3Game replaces the dealt board with a written one,
 * sends clicks to cell centres and gathers the events of all ticks, so a test can count them at
 * the end. A swap leads through sliding, fading and falling back to waiting, with more fades when
 * a fall lines sweets up. Animations advance 4 units per whole tick, which is where the exact tick
 * counts come from. An outcome stays due until EndAccepted is called.
 */
#include "game/minigames/Match3Level.h"

#include "game/minigames/Match3Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
using State = TMatch3State;
using Event = TMatch3EventKind;

// Pixel position of the board's top left corner; cells are 80 pixels wide and high, so the board
// reaches from x 312 up to 712.
constexpr int OffsetX = 312;
constexpr int OffsetY = 224;

// A game on a placed board, driven tick by tick at the nominal 5 ms per tick.
class Match3Game
{
public:
    explicit Match3Game(const std::vector<std::string>& rows, std::vector<std::pair<int, int>> required = {},
                        std::uint64_t seed = 1, int seconds = 30)
        : random(seed), level(random, Setup(seconds))
    {
        // Replaces the board dealt by the constructor and skips its drop-in: the first click of a
        // test already selects a sweet.
        level.PlaceBoard(Match3Rows(rows));
        // An empty list keeps the three kinds the level drew for itself, for tests in which the
        // wanted sweets play no part.
        if (!required.empty())
            level.PlaceRequired(required);
    }

    static TMatch3Setup Setup(int seconds)
    {
        TMatch3Setup setup;
        setup.offsetX = OffsetX;
        setup.offsetY = OffsetY;
        setup.seconds = seconds;
        return setup;
    }

    static TMatch3Pointer On(int x, int y, int hit, int down)
    {
        // Aims at the middle of the cell: On(1,1) is x 312 + 80 + 40 = 432 and y 344. hit is set
        // on the tick of the press, down for as long as the button is held.
        return {static_cast<float>(OffsetX + x * 80 + 40), static_cast<float>(OffsetY + y * 80 + 40), hit, down};
    }

    void Tick(const TMatch3Pointer& pointer = {})
    {
        // Advances 5 ms whatever delta is, so a test with a half step can tell timings that follow
        // the step from those that follow the clock.
        now += 5;
        const std::vector<TMatch3Event> fresh = level.Logic(delta, now, pointer);
        // Logic returns the events of one tick, so they are appended here to be counted over a
        // whole game.
        events.insert(events.end(), fresh.begin(), fresh.end());
    }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            Tick();
    }

    // Press and release on a cell.
    void Click(int x, int y)
    {
        // Takes two ticks, press and release. Tests that count ticks exactly send the press alone
        // through Tick, because the release tick would already move the animation on.
        Tick(On(x, y, 1, 1));
        Tick();
    }

    // Ticks until the state is reached; false when it is not within the limit.
    bool RunUntil(State wanted, int limit = 1000)
    {
        // The state is checked before each tick, so a state already reached succeeds with no tick
        // at all. To find the second fade of a cascade, a test must first run to the fall in
        // between.
        for (int i = 0; i < limit && level.State() != wanted; ++i)
            Tick();
        return level.State() == wanted;
    }

    // Plays out fades, falls and cascades until the board waits for the player.
    void Settle()
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(RunUntil(State::WAITING, 2000));
    }

    int Count(Event kind) const
    {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [kind](const TMatch3Event& e) { return e.kind == kind; }));
    }

    std::vector<TMatch3Event> Take(Event kind) const
    {
        std::vector<TMatch3Event> found;
        for (const TMatch3Event& e : events)
            if (e.kind == kind)
                found.push_back(e);
        return found;
    }

    int Amount(int typ) const
    {
        for (const TRequiredLolly& required : level.Required())
            if (required.typ == typ)
                return required.amount;
        // Tells a kind that is not wanted (-1) from one that is fully collected (0).
        return -1;
    }

    // Must stay declared before level: members are initialised in declaration order, and the
    // level's constructor is given this generator.
    TRandom random;
    TMatch3Level level;
    float delta = 1.0f; // the step of each tick: below 1 for the last part-tick of a frame
    int now = 0;
    std::vector<TMatch3Event> events;
};

// Swapping the J at (2,2) with the C at (3,2) makes C C C across row 2; when it goes, the D that falls into
// column 0 lines up with the two below it: a cascade whatever drops in.
const std::vector<std::string> CascadeRows = {"IJTIJ", "DTIJT", "CCJCI", "DIDTJ", "DJIJT"};

struct TSwapScoreCase
{
    std::string what;
    std::vector<std::string> board;
    TMatch3Coord from;
    TMatch3Coord to;
    // Goes down by listed entries, not by distinct cells: a four takes 6 off, so 9 needed leaves
    // 3. It stops at 0, so 3 needed leaves 0 and not -3.
    int cupcakesNeeded;
    int sweetPoints;       // 10 per listed cell
    int cupcakesLeft;
};

TEST(Match3LevelTest, ASwapPaysTenPerListedCellAndFiftyPerKindItAdvanced)
{
    const std::vector<TSwapScoreCase> cases = {
        {"three across", {"CCJCD", "DTIIT", "IJTJI", "TDIDJ", "JIDTI"}, {2, 0}, {3, 0}, 3, 30, 0},
        {"four across needed three times", {"CCJCD", "DTCIT", "IJTJI", "TDIDJ", "JIDTI"}, {2, 0}, {2, 1}, 3, 60, 0},
        {"four across needed nine times", {"CCJCD", "DTCIT", "IJTJI", "TDIDJ", "JIDTI"}, {2, 0}, {2, 1}, 9, 60, 3},
        {"five across", {"CCJCC", "DTCDT", "IJTJI", "TDIDJ", "JIDTI"}, {2, 0}, {2, 1}, 9, 90, 0},
        {"an L", {"CJTDI", "CDIJT", "JCCTD", "CTIJI", "IJDTJ"}, {0, 2}, {0, 3}, 6, 60, 0},
    };
    for (const TSwapScoreCase& test : cases)
    {
        Match3Game game(test.board, {{1, test.cupcakesNeeded}, {2, 3}, {3, 3}});
        game.Click(test.from.x, test.from.y);
        // The first click only selects; the second, on a direct neighbour, starts the swap.
        ASSERT_EQ(game.level.State(), State::GEM_CLICKED) << test.what;
        game.Click(test.to.x, test.to.y);
        ASSERT_EQ(game.level.State(), State::GEMS_SWAPPING) << test.what;
        EXPECT_EQ(game.Count(Event::Slide), 1) << test.what;
        ASSERT_TRUE(game.RunUntil(State::GEMS_FADING)) << test.what;
        // One SweetCleared event per listed entry, so a five gives 9 events and 90 points.
        EXPECT_EQ(game.Count(Event::SweetCleared) * 10, test.sweetPoints) << test.what;
        // The coin belongs to the match as a whole and comes once, however many cells are in it.
        EXPECT_EQ(game.Count(Event::CoinCollected), 1) << test.what;
        // One bonus for the cupcakes, paid at their icon, the first in ascending kind order.
        const std::vector<TMatch3Event> bonus = game.Take(Event::RequiredAdvanced);
        ASSERT_EQ(bonus.size(), 1u) << test.what;
        EXPECT_FLOAT_EQ(bonus[0].x, OffsetX - 120);
        EXPECT_FLOAT_EQ(bonus[0].y, OffsetY);
        EXPECT_EQ(game.Count(Event::Match), 1) << test.what;
        // The bonus is a flat 50 for the kind, whether it advanced by 3 or by 9: a five pays 90 +
        // 50 = 140.
        EXPECT_EQ(game.level.Points().Total(), test.sweetPoints + 50) << test.what;
        EXPECT_EQ(game.Amount(1), test.cupcakesLeft) << test.what;
    }
}

TEST(Match3LevelTest, AwardsStandAtTheMatchedCellsCentres)
{
    // Cupcakes are matched but left out of the wanted kinds, so the sweets still pay 10 each and
    // nothing else is added.
    Match3Game game({"CCJCD", "DTIIT", "IJTJI", "TDIDJ", "JIDTI"}, {{2, 3}, {3, 3}, {4, 3}});
    game.Click(2, 0);
    game.Click(3, 0);
    ASSERT_TRUE(game.RunUntil(State::GEMS_FADING));
    const std::vector<TScoreAward> awards = game.level.Points().TakeAwards();
    ASSERT_EQ(awards.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        // The award sits 40 pixels into the cell, whereas Pose gives the cell's corner.
        EXPECT_FLOAT_EQ(awards[i].x, OffsetX + i * 80 + 40);
        EXPECT_FLOAT_EQ(awards[i].y, OffsetY + 40);
        EXPECT_EQ(awards[i].points, 10);
    }
    // No kind needed was advanced: no bonus and no match sound.
    EXPECT_EQ(game.Count(Event::RequiredAdvanced), 0);
    EXPECT_EQ(game.Count(Event::Match), 0);
}

TEST(Match3LevelTest, AKindAlreadyCollectedPaysNoBonus)
{
    // The cupcakes are listed with 0 still to collect, which has to count as not wanted: the match
    // pays its 30 points and no more.
    Match3Game game({"CCJCD", "DTIIT", "IJTJI", "TDIDJ", "JIDTI"}, {{1, 0}, {2, 3}, {3, 3}});
    game.Click(2, 0);
    game.Click(3, 0);
    ASSERT_TRUE(game.RunUntil(State::GEMS_FADING));
    EXPECT_EQ(game.Amount(1), 0);
    EXPECT_EQ(game.Count(Event::RequiredAdvanced), 0);
    EXPECT_EQ(game.level.Points().Total(), 30);
}

TEST(Match3LevelTest, MatchedSweetsFadeFallAndNewOnesFillTheGaps)
{
    Match3Game game({"CCJCD", "DTIIT", "IJTJI", "TDIDJ", "JIDTI"}, {{1, 3}, {2, 3}, {3, 3}});
    game.Click(2, 0);
    game.Click(3, 0);
    ASSERT_TRUE(game.RunUntil(State::GEMS_FADING));
    // The board already holds the swapped sweets when the fade begins, so the line can be read
    // from its rows.
    EXPECT_EQ(game.level.Board().ToRows()[0], "CCCJD");
    // 150 units of fade at 4 per tick.
    game.Ticks(37);
    EXPECT_EQ(game.level.State(), State::GEMS_FADING);
    // After 37 ticks the fade stands at 148 of 150 units, so the sweet is nearly invisible; the
    // 38th tick passes 150 and starts the fall.
    EXPECT_EQ(game.level.Pose(0, 0).alpha, 1 - game.level.AnimationStep() / 150);
    game.Tick();
    ASSERT_EQ(game.level.State(), State::GEMS_FALLING);
    EXPECT_EQ(game.level.Selected(), TMatch3Coord{});
    const std::vector<std::string> rows = game.level.Board().ToRows();
    EXPECT_EQ(rows[0].substr(3), "JD");
    for (int x = 0; x < 3; ++x)
    {
        EXPECT_NE(rows[0][x], '.');
        // Each matched cell was in the top row, so its column has one gap and the new sweet enters
        // from one row above the board.
        EXPECT_EQ(game.level.Board().Cell(x, 0).origY, -1);
        EXPECT_EQ(game.level.Board().Cell(x, 0).destY, 1);
    }
    EXPECT_EQ(rows.back(), "JIDTI");
    game.Settle();
    // At least one, not exactly one: the sweets that drop in may line up and cause another fall.
    EXPECT_GE(game.Count(Event::Thud), 1);
}

TEST(Match3LevelTest, AFallThatLinesUpSweetsScoresAgainAsACascade)
{
    // Cupcakes need 9, so the first match advances them without finishing, and the cascade of
    // donuts earns its own bonus.
    Match3Game game(CascadeRows, {{1, 9}, {2, 3}, {3, 3}});
    game.Click(2, 2);
    game.Click(3, 2);
    // The fall has to be reached first, otherwise the next wait would stop at the fade of the swap
    // itself.
    ASSERT_TRUE(game.RunUntil(State::GEMS_FALLING));
    EXPECT_EQ(game.Count(Event::CoinCollected), 1);
    ASSERT_TRUE(game.RunUntil(State::GEMS_FADING));
    // The donuts of column 0 now stand in rows 2 to 4.
    const std::vector<TMatch3Coord>& matched = game.level.MatchedLollies();
    for (int y = 2; y <= 4; ++y)
        EXPECT_TRUE(game.level.Matched(0, y)) << y;
    EXPECT_EQ(game.Count(Event::CoinCollected), 2);
    EXPECT_EQ(game.Amount(2), 0);
    // 30 + 50 for the swap, then 10 per cell of the cascade and 50 for the donuts. The size is
    // read from the list because a sweet that dropped in may have joined it.
    EXPECT_EQ(game.level.Points().Total(), 30 + 50 + static_cast<int>(matched.size()) * 10 + 50);
    game.Settle();
    EXPECT_TRUE(game.level.Board().CheckMatch().empty());
}

TEST(Match3LevelTest, ASwapWithoutALineSlidesThereAndBack)
{
    Match3Game game(NoMoveRows);
    game.Click(1, 1);
    // A press without a release tick, so that the 50 ticks of the forward slide are counted from
    // here.
    game.Tick(Match3Game::On(2, 1, 1, 1));
    ASSERT_EQ(game.level.State(), State::GEMS_SWAPPING_FALSE_1);
    EXPECT_EQ(game.Count(Event::Slide), 1);
    // 200 units forward, then "wrongmatch", 125 units back.
    game.Ticks(49);
    EXPECT_EQ(game.level.State(), State::GEMS_SWAPPING_FALSE_1);
    EXPECT_EQ(game.Count(Event::WrongMatch), 0);
    game.Tick();
    EXPECT_EQ(game.level.State(), State::GEMS_SWAPPING_FALSE_2);
    EXPECT_EQ(game.Count(Event::WrongMatch), 1);
    // 125 units at 4 per tick take 32 ticks, since 31 reach only 124.
    game.Ticks(31);
    EXPECT_EQ(game.level.State(), State::GEMS_SWAPPING_FALSE_2);
    game.Tick();
    EXPECT_EQ(game.level.State(), State::WAITING);
    EXPECT_EQ(game.level.Selected(), TMatch3Coord{});
    EXPECT_EQ(game.level.Board().ToRows(), NoMoveRows);
    EXPECT_EQ(game.level.Points().Total(), 0);
}

TEST(Match3LevelTest, PhasesAndTheHintDelayScaleWithTheTickStep)
{
    Match3Game game(NoMoveRows);
    game.delta = 0.5f;
    game.Click(1, 1);
    game.Tick(Match3Game::On(2, 1, 1, 1));
    // At half a step the slide gains 2 units per tick, so 200 units take 100 ticks instead of 50.
    game.Ticks(99);
    EXPECT_EQ(game.level.State(), State::GEMS_SWAPPING_FALSE_1);
    game.Tick();
    EXPECT_EQ(game.level.State(), State::GEMS_SWAPPING_FALSE_2);
    ASSERT_TRUE(game.RunUntil(State::WAITING, 100));
    Match3Game idle({"CDIJT", "IJTCD", "TCDJJ", "DIJTC", "JTCDI"});
    idle.delta = 0.5f;
    // 2400 half steps equal the 1200 whole ones of the hint delay. The clock has moved on 12
    // seconds by then, so the delay follows the step and not the clock.
    idle.Ticks(2400);
    EXPECT_EQ(idle.level.State(), State::WAITING);
    idle.Tick();
    EXPECT_EQ(idle.level.State(), State::SHOW_HINT);
}

TEST(Match3LevelTest, SwappingSweetsSlideTowardsEachOther)
{
    Match3Game game({"CCJCD", "DTIIT", "IJTJI", "TDIDJ", "JIDTI"});
    game.Click(2, 0);
    game.Click(3, 0);
    game.Ticks(37);
    const TLollyPose selected = game.level.Pose(2, 0);
    const TLollyPose other = game.level.Pose(3, 0);
    // The left sweet starts at x 472 and moves right while the right one starts at 552 and moves
    // left; y stays as it was because both are in the top row.
    EXPECT_GT(selected.x, OffsetX + 160);
    EXPECT_LT(other.x, OffsetX + 240);
    EXPECT_FLOAT_EQ(selected.y, OffsetY);
    EXPECT_FLOAT_EQ(game.level.Pose(0, 0).x, OffsetX);
}

TEST(Match3LevelTest, ADistantClickDropsTheSelectionAndAHeldButtonSelectsAgain)
{
    Match3Game game(NoMoveRows);
    game.Click(0, 0);
    ASSERT_EQ(game.level.State(), State::GEM_CLICKED);
    // Diagonal neighbour: not a swap.
    game.Tick(Match3Game::On(1, 1, 1, 1));
    EXPECT_EQ(game.level.State(), State::WAITING);
    EXPECT_EQ(game.level.Selected(), TMatch3Coord{});
    // The button is held with no new press, which is enough to select from the waiting state.
    game.Tick(Match3Game::On(1, 1, 0, 1));
    EXPECT_EQ(game.level.State(), State::GEM_CLICKED);
    EXPECT_EQ((game.level.Selected()), (TMatch3Coord{1, 1}));
}

TEST(Match3LevelTest, ClickingTheSelectedSweetAgainCancelsWithAShortPause)
{
    Match3Game game(NoMoveRows);
    game.Click(2, 2);
    game.Tick(Match3Game::On(2, 2, 1, 1));
    EXPECT_EQ(game.level.State(), State::UNCLICKED_GEM);
    EXPECT_EQ(game.level.Selected(), TMatch3Coord{});
    // The held button does not select the sweet again until 100 ms have passed.
    for (int i = 0; i < 20; ++i)
        game.Tick(Match3Game::On(2, 2, 0, 1));
    EXPECT_EQ(game.level.State(), State::UNCLICKED_GEM);
    game.Tick(Match3Game::On(2, 2, 0, 1));
    EXPECT_EQ(game.level.State(), State::WAITING);
    game.Tick(Match3Game::On(2, 2, 0, 1));
    EXPECT_EQ(game.level.State(), State::GEM_CLICKED);
    // Selecting, cancelling and selecting again each give one click; the held ticks in between
    // give none.
    EXPECT_EQ(game.Count(Event::ButtonClick), 3);
}

TEST(Match3LevelTest, PointerOffTheBoardIsIgnored)
{
    Match3Game game(NoMoveRows);
    struct TCase
    {
        float x;
        float y;
        TMatch3Coord cell;
    };
    // The point half a pixel left of the board matters because -0.5 / 80 cut to a whole number is
    // 0, which would wrongly name column 0.
    const std::vector<TCase> cases = {
        {OffsetX, OffsetY, {0, 0}},
        {OffsetX + 399.9f, OffsetY + 399.9f, {4, 4}},
        {OffsetX + 400, OffsetY + 10, {}}, // the far edge belongs to no cell
        {OffsetX - 0.5f, OffsetY + 10, {}},
        {OffsetX + 10, OffsetY + 400.5f, {}},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(game.level.CellAt(test.x, test.y), test.cell) << test.x << "," << test.y;
    game.Tick({OffsetX + 400, OffsetY + 10, 1, 1});
    EXPECT_EQ(game.level.State(), State::WAITING);
    EXPECT_EQ(game.Count(Event::ButtonClick), 0);
}

TEST(Match3LevelTest, AfterSixIdleSecondsTheFirstMovableSweetSpins)
{
    Match3Game game({"CDIJT", "IJTCD", "TCDJJ", "DIJTC", "JTCDI"});
    // Six seconds at 5 ms are 1200 ticks; the hint starts on the tick after them.
    game.Ticks(1200);
    EXPECT_EQ(game.level.State(), State::WAITING);
    game.Tick();
    ASSERT_EQ(game.level.State(), State::SHOW_HINT);
    EXPECT_EQ(game.Count(Event::Hint), 1);
    // The D at (2,2) is the first entry that MovesAvailable gives for this board.
    EXPECT_EQ((game.level.HintCoord()), (TMatch3Coord{2, 2}));
    // 1000 units: the sweet grows to 1.25 at half time while it turns twice.
    game.Ticks(125);
    const TLollyPose half = game.level.Pose(2, 2);
    EXPECT_FLOAT_EQ(half.scale, 1.25f);
    EXPECT_EQ(half.angle, 360);
    EXPECT_FLOAT_EQ(game.level.Pose(0, 0).scale, 1.0f);
    game.Ticks(124);
    EXPECT_EQ(game.level.State(), State::SHOW_HINT);
    game.Tick();
    EXPECT_EQ(game.level.State(), State::WAITING);
}

TEST(Match3LevelTest, ASelectionMadeBeforeTheHintComesBackAfterIt)
{
    Match3Game game({"CDIJT", "IJTCD", "TCDJJ", "DIJTC", "JTCDI"});
    game.Click(4, 4);
    const int clickedAt = game.Count(Event::ButtonClick);
    // Waiting for the second click counts as idle time too, so a selected sweet does not hold the
    // hint back.
    game.Ticks(1200);
    ASSERT_EQ(game.level.State(), State::SHOW_HINT);
    EXPECT_EQ(game.level.Selected(), TMatch3Coord{});
    ASSERT_TRUE(game.RunUntil(State::GEM_CLICKED, 300));
    EXPECT_EQ((game.level.Selected()), (TMatch3Coord{4, 4}));
    // The selection comes back without a click event, as the player pressed nothing.
    EXPECT_EQ(game.Count(Event::ButtonClick), clickedAt);
}

// Swapping the D at (2,2) with the J below it makes J J J; after the fall the board most often has no move left.
const std::vector<std::string> LastMoveRows = {"CDIJT", "IJTCD", "TCDJJ", "DIJTC", "JTCDI"};

TEST(Match3LevelTest, WithNoMoveLeftTheBoardFallsAwayAndANewOneIsDealt)
{
    // Which sweets drop in depends on the seed; look for a seed that leaves no move.
    for (std::uint64_t seed = 1; seed <= 50; ++seed)
    {
        Match3Game game(LastMoveRows, {{1, 3}, {2, 6}, {4, 9}}, seed);
        game.Click(2, 2);
        game.Click(2, 3);
        ASSERT_TRUE(game.RunUntil(State::GEMS_FALLING));
        // A cascade may fade and fall several times, so this runs until the level either waits or
        // finds that no move is left.
        while (game.level.State() != State::WAITING && game.level.State() != State::CLEAR_BOARD)
            game.Tick();
        if (game.level.State() == State::WAITING)
            continue;
        EXPECT_EQ(game.Count(Event::NoMoreMoves), 1);
        EXPECT_TRUE(game.level.Board().MovesAvailable().empty());
        const int jelliesLeft = game.Amount(4);
        // The swap collected three of the nine jellies. The new board must leave that count alone,
        // as it replaces the sweets and not the progress.
        EXPECT_EQ(jelliesLeft, 6);
        // 600 units of falling out, then a fresh board drops in for 500.
        game.Ticks(149);
        EXPECT_EQ(game.level.State(), State::CLEAR_BOARD);
        // Row 1 falls 1 + 8 rows, the same rule as when the board is cleared in the board's own
        // tests.
        EXPECT_EQ(game.level.Board().Cell(1, 1).destY, 9);
        game.Tick();
        ASSERT_EQ(game.level.State(), State::INIT_GEMS);
        EXPECT_TRUE(game.level.Board().CheckMatch().empty());
        EXPECT_FALSE(game.level.Board().MovesAvailable().empty());
        game.Settle();
        EXPECT_EQ(game.Amount(4), jelliesLeft);
        EXPECT_EQ(game.Amount(1), 3);
        EXPECT_EQ(game.Amount(2), 6);
        // One seed that runs out of moves is enough; the loop exists only to find it.
        return;
    }
    FAIL() << "no seed left the board without a move";
}

TEST(Match3LevelTest, ANewGameDropsInAndThreeDifferentKindsAreWanted)
{
    std::set<int> amountsSeen;
    for (std::uint64_t seed = 1; seed <= 100; ++seed)
    {
        TRandom random(seed);
        TMatch3Level level(random, Match3Game::Setup(30));
        EXPECT_EQ(level.State(), State::INIT_GEMS);
        const std::vector<TRequiredLolly>& required = level.Required();
        ASSERT_EQ(required.size(), 3u);
        for (size_t i = 0; i < required.size(); ++i)
        {
            if (i > 0)
            {
                // Strictly rising kinds prove both that the three differ and that the list is
                // sorted.
                EXPECT_LT(required[i - 1].typ, required[i].typ) << "seed " << seed;
            }
            EXPECT_GE(required[i].typ, 1);
            EXPECT_LE(required[i].typ, 5);
            EXPECT_EQ(required[i].amount % 3, 0);
            amountsSeen.insert(required[i].amount);
            EXPECT_FLOAT_EQ(required[i].rx, OffsetX - 120);
            EXPECT_FLOAT_EQ(required[i].ry, OffsetY + static_cast<int>(i) * 85);
        }
        // The sweets start above the board and land in their cells.
        EXPECT_LT(level.Pose(0, 0).y, OffsetY);
    }
    // Over 100 games with three amounts each, all three values have to turn up and no other.
    EXPECT_EQ(amountsSeen, (std::set<int>{3, 6, 9}));
    TRandom random(4);
    TMatch3Level level(random, Match3Game::Setup(30));
    std::vector<TMatch3Event> events;
    // events is overwritten on each pass, so afterwards it holds only those of tick 125, when the
    // 500 units of the drop end with the thud.
    for (int tick = 1; tick <= 125; ++tick)
        events = level.Logic(1.0f, tick * 5, {});
    EXPECT_EQ(level.State(), State::WAITING);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, Event::Thud);
    EXPECT_FLOAT_EQ(level.Pose(3, 4).y, OffsetY + 4 * 80);
}

TEST(Match3LevelTest, CollectingTheLastSweetWinsOnceTheBoardHasSettled)
{
    // The other two kinds start at 0, so three cupcakes are all that is missing.
    Match3Game game({"CCJCD", "DTIIT", "IJTJI", "TDIDJ", "JIDTI"}, {{1, 3}, {2, 0}, {3, 0}});
    game.Click(2, 0);
    game.Click(3, 0);
    while (game.level.State() != State::WAITING)
    {
        // The last sweet is collected as the fade begins, yet no outcome may show until the fades
        // and falls are over.
        EXPECT_EQ(game.level.Outcome(), TMiniGameOutcome::None) << static_cast<int>(game.level.State());
        game.Tick();
    }
    EXPECT_EQ(game.level.Outcome(), TMiniGameOutcome::Won);
    // Refused (the overlay was busy): still due on the next tick.
    game.Tick();
    EXPECT_EQ(game.level.Outcome(), TMiniGameOutcome::Won);
    game.level.EndAccepted();
    // Accepting the end clears the outcome, so it is not reported twice, while Complete keeps the
    // result.
    EXPECT_EQ(game.level.Outcome(), TMiniGameOutcome::None);
    EXPECT_EQ(game.level.Complete(), 1);
}

TEST(Match3LevelTest, TheClockRunningOutEndsTheGameAndKeepsThePoints)
{
    Match3Game game({"CCJCD", "DTIIT", "IJTJI", "TDIDJ", "JIDTI"}, {{1, 3}, {2, 3}, {3, 3}}, 1, 2);
    game.Click(2, 0);
    game.Click(3, 0);
    ASSERT_TRUE(game.RunUntil(State::GEMS_FADING));
    EXPECT_EQ(game.level.Points().Total(), 80);
    // Two seconds of 5 ms ticks; the clock ticks as alarms, being in its last ten seconds.
    while (!game.level.Clock().Reached())
        game.Tick();
    EXPECT_EQ(game.Count(Event::ClockTick), 2);
    EXPECT_EQ(game.Take(Event::ClockTick).back().tick.sound, TClockSound::Alarm);
    // Read again here because cascades may have added to the 80 points before the time was up.
    const int points = game.level.Points().Total();
    const State frozen = game.level.State();
    const std::vector<std::string> rows = game.level.Board().ToRows();
    // The outcome is looked at one tick after the clock has reached its end.
    game.Tick();
    EXPECT_EQ(game.level.Outcome(), TMiniGameOutcome::TimeUp);
    game.Ticks(50);
    EXPECT_EQ(game.level.Outcome(), TMiniGameOutcome::TimeUp);
    // Running on after time is up must not move the animation or the board, although ticks still
    // arrive.
    EXPECT_EQ(game.level.State(), frozen);
    EXPECT_EQ(game.level.Board().ToRows(), rows);
    game.level.EndAccepted();
    EXPECT_EQ(game.level.Outcome(), TMiniGameOutcome::None);
    EXPECT_EQ(game.level.Points().Total(), points);
}
} // namespace
