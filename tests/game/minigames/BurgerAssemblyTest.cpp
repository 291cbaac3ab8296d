/*
 * Drives the burger game's logic through its public calls and checks points, phases, landing
 * heights and events. A click returns its result at once, while falling, hiding and the clock move
 * on through Update; events pile up until TakeEvents hands them over and empties the queue. The
 * helpers build on each other: RunUntil steps time, RunTo uses it to wait for a state, and
 * BuildAll, Serve and Spoil bring a burger to a known condition. Each game gets a seeded TRandom,
 * so a failure can be repeated from the same seed.
 */
#include "game/minigames/BurgerAssembly.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
using TAssembly = TBurgerAssembly;

const std::vector<TFoodType> Ingredients = {TFoodType::BottomBun, TFoodType::Burger,  TFoodType::Cheese,
                                            TFoodType::Ketchup,   TFoodType::Lettuce, TFoodType::Onion,
                                            TFoodType::Tomato,    TFoodType::TopBun};

int Count(const std::vector<TBurgerEvent>& events, TBurgerEventKind kind)
{
    int count = 0;
    for (const TBurgerEvent& event : events)
        count += event.kind == kind ? 1 : 0;
    return count;
}

// Runs the game in 5 ms slices until done or maxMs have gone by; keeps every event.
std::vector<TBurgerEvent> RunUntil(TAssembly& game, const std::function<bool()>& done, int maxMs)
{
    // Events that clicks queued before the call are taken first, so a caller's counts include
    // them.
    std::vector<TBurgerEvent> events = game.TakeEvents();
    // The condition is tested before each slice, so a condition that already holds runs no time.
    // Reaching maxMs ends the run without a failure; callers have to check the state themselves.
    for (int ms = 0; ms < maxMs && !done(); ms += TAssembly::TICK_MS)
    {
        game.Update(TAssembly::TICK_MS);
        for (const TBurgerEvent& event : game.TakeEvents())
            events.push_back(event);
    }
    return events;
}

bool Settled(const TAssembly& game)
{
    for (const TFood& piece : game.Plate())
        if (piece.tweengo)
            return false;
    return true;
}

// Clicks the expected piece until the burger is complete.
void BuildAll(TAssembly& game)
{
    // ExpectedFood is empty once the last piece is placed, which ends the loop. The ASSERT also
    // keeps a refused click from looping forever, but it leaves only this function, not the
    // calling test.
    while (game.ExpectedFood())
        ASSERT_EQ(game.AddIngredient(*game.ExpectedFood()), TIngredientResult::Right);
    ASSERT_EQ(game.State(), TBurgerState::Complete);
}

TFoodType WrongFor(TFoodType expected)
{
    // Tomato is wrong for everything but a tomato, where cheese takes its place, so the result
    // always differs from the expected piece.
    return expected == TFoodType::Tomato ? TFoodType::Cheese : TFoodType::Tomato;
}

TEST(BurgerAssemblyTest, OrdersHoldABunFillingsWithoutEqualNeighboursAndABun)
{
    std::set<size_t> sizes;
    for (int seed = 1; seed <= 400; ++seed)
    {
        TRandom random(seed);
        const TAssembly game(random, 30);
        const std::vector<TOrderPiece>& order = game.Order();
        sizes.insert(order.size());
        ASSERT_GE(order.size(), 3u);
        ASSERT_LE(order.size(), 6u);
        EXPECT_EQ(order.front().food, TFoodType::TopBun);
        EXPECT_EQ(order.back().food, TFoodType::BottomBun);
        // The loop covers the fillings alone: with five pieces it visits 1, 2 and 3. The neighbour
        // check starts at 2 because the piece before the first filling is the bun.
        for (size_t i = 1; i + 1 < order.size(); ++i)
        {
            // The range check relies on the numeric order of the enumerators, with the fillings
            // lying between Burger and Tomato.
            EXPECT_GE(static_cast<int>(order[i].food), static_cast<int>(TFoodType::Burger)) << "seed " << seed;
            EXPECT_LE(static_cast<int>(order[i].food), static_cast<int>(TFoodType::Tomato)) << "seed " << seed;
            if (i > 1)
            {
                EXPECT_NE(order[i].food, order[i - 1].food) << "seed " << seed;
            }
        }
        // The order is stored top bun first, so the index starts at the last entry and counts
        // down, reaching -1 when the burger is complete.
        EXPECT_EQ(game.CurrentFoodIndex(), static_cast<int>(order.size()) - 1) << "built from the bottom bun up";
        EXPECT_EQ(game.ExpectedFood(), TFoodType::BottomBun);
        EXPECT_EQ(order.back().Current, 1);
        EXPECT_EQ(game.State(), TBurgerState::Start);
    }
    EXPECT_EQ(sizes, (std::set<size_t>{3, 4, 5, 6})) << "one to four fillings all occur";
}

TEST(BurgerAssemblyTest, RightPiecesScoreAndStackUpToACompleteBurger)
{
    TRandom random(11);
    TAssembly game(random, 30);
    // Taken by value, so the plate is compared with the order as it stood before the build.
    const std::vector<TOrderPiece> order = game.Order();
    BuildAll(game);
    const std::vector<TBurgerEvent> events = game.TakeEvents();
    const int pieces = static_cast<int>(order.size());
    EXPECT_EQ(game.Score(), TAssembly::PIECE_POINTS * pieces);
    EXPECT_EQ(Count(events, TBurgerEventKind::RightPiece), pieces);
    EXPECT_EQ(game.CurrentFoodIndex(), -1);
    EXPECT_FALSE(game.ExpectedFood());
    ASSERT_EQ(game.Plate().size(), order.size());
    for (int i = 0; i < pieces; ++i)
    {
        // Plate and order run in opposite directions: with four pieces, plate entry 0 matches
        // order entry 3.
        EXPECT_EQ(game.Plate()[i].food, order[pieces - 1 - i].food) << "bottom first";
        // Each piece lands 18 pixels above the one before; the top bun sits a little higher still.
        const float lift = i == pieces - 1 ? TAssembly::TOP_BUN_LIFT : 0;
        EXPECT_FLOAT_EQ(game.Plate()[i].landingHeight, TAssembly::FOOD_DIFF_Y * i + lift) << "piece " << i;
    }
    // With nothing left to expect, no order piece stays marked or enlarged.
    for (const TOrderPiece& piece : game.Order())
    {
        EXPECT_EQ(piece.Current, 0);
        EXPECT_FLOAT_EQ(piece.scale, TAssembly::ORDER_SCALE);
    }
}

TEST(BurgerAssemblyTest, AServedBurgerPaysAndTheNextOrderGrowsIn)
{
    TRandom random(12);
    TAssembly game(random, 30);
    const int pieces = static_cast<int>(game.Order().size());
    BuildAll(game);
    EXPECT_EQ(game.RingBell(), TBellResult::Served);
    // Ten points for each piece plus 100 for serving: a burger of three pieces gives 130.
    EXPECT_EQ(game.Score(), 10 * pieces + 100);
    EXPECT_EQ(game.State(), TBurgerState::HideBurger);
    const std::vector<TBurgerEvent> events =
        RunUntil(game, [&] { return game.State() == TBurgerState::Start; }, 3000);
    EXPECT_EQ(game.State(), TBurgerState::Start);
    // The Served event was queued by RingBell before the run; it is counted because RunUntil
    // empties the queue first.
    EXPECT_EQ(Count(events, TBurgerEventKind::Served), 1);
    EXPECT_EQ(Count(events, TBurgerEventKind::NewOrder), 1);
    EXPECT_TRUE(game.Plate().empty());
    EXPECT_EQ(game.ExpectedFood(), TFoodType::BottomBun);
    EXPECT_EQ(game.Score(), 10 * pieces + 100);
}

TEST(BurgerAssemblyTest, ClickingTheTopBunWhileTheServedBurgerHidesEarnsNothing)
{
    TRandom random(13);
    TAssembly game(random, 30);
    BuildAll(game);
    ASSERT_EQ(game.RingBell(), TBellResult::Served);
    const int paid = game.Score();
    int clicks = 0;
    // Clicks go in before every slice, so each moment of hiding and changing the order is tried.
    // The limit of 400 slices is two seconds of game time. The top bun was the last piece of the
    // finished order, so a click matched against that old order would score again.
    for (; clicks < 400 && game.State() != TBurgerState::ShowBurger; ++clicks)
    {
        EXPECT_EQ(game.AddIngredient(TFoodType::TopBun), TIngredientResult::Ignored)
            << "state " << static_cast<int>(game.State());
        EXPECT_EQ(game.RingBell(), TBellResult::Ignored) << "state " << static_cast<int>(game.State());
        game.Update(TAssembly::TICK_MS);
    }
    // Makes sure that the loop really tested a stretch of time and did not end at once.
    EXPECT_GT(clicks, 10);
    EXPECT_EQ(game.State(), TBurgerState::ShowBurger);
    EXPECT_EQ(game.Score(), paid);
    EXPECT_EQ(game.Failing(), 0);
    EXPECT_EQ(game.CurrentFoodIndex(), static_cast<int>(game.Order().size()) - 1);
}

// A phase and what it permits. The reach function brings a fresh game there; failing is 0 for a
// sound burger, 1 while a spoilt one settles and 2 while it is thrown away. The two flags say
// whether ingredient and bell clicks count.
struct TPhaseCase
{
    std::string what;
    std::function<void(TAssembly&)> reach;
    TBurgerState state;
    int failing;
    bool ingredients;
    bool bell;
};

class BurgerPhaseTest : public testing::TestWithParam<TPhaseCase>
{
};

TEST_P(BurgerPhaseTest, ClicksCountOnlyInTheirPhases)
{
    const TPhaseCase& test = GetParam();
    TRandom random(21);
    TAssembly game(random, 30);
    test.reach(game);
    // Drops the events made on the way to the phase, so that the BellRung count below covers this
    // test's own click alone.
    game.TakeEvents();
    ASSERT_EQ(game.State(), test.state) << test.what;
    ASSERT_EQ(game.Failing(), test.failing) << test.what;
    EXPECT_EQ(game.CanAddIngredient(), test.ingredients) << test.what;
    EXPECT_EQ(game.CanRingBell(), test.bell) << test.what;
    const int score = game.Score();
    const size_t platePieces = game.Plate().size();
    // Where clicks are closed, each ingredient is tried, including the right one, and neither
    // plate nor score may change. Where they are open, the expected piece has to count.
    if (!test.ingredients)
    {
        for (TFoodType food : Ingredients)
            EXPECT_EQ(game.AddIngredient(food), TIngredientResult::Ignored) << test.what;
        EXPECT_EQ(game.Plate().size(), platePieces) << test.what;
        EXPECT_EQ(game.Score(), score) << test.what;
    }
    else
    {
        EXPECT_EQ(game.AddIngredient(*game.ExpectedFood()), TIngredientResult::Right) << test.what;
    }
    // A permitted bell is not rung here, since its result depends on the plate: Rung when empty,
    // Early when unfinished, Served when complete.
    if (!test.bell)
    {
        EXPECT_EQ(game.RingBell(), TBellResult::Ignored) << test.what;
        EXPECT_EQ(game.Failing(), test.failing) << test.what;
        EXPECT_EQ(Count(game.TakeEvents(), TBurgerEventKind::BellRung), 0) << test.what;
    }
    // The bell is a TFoodType value too, so it can be passed as an ingredient and has to be turned
    // away in each phase.
    EXPECT_EQ(game.AddIngredient(TFoodType::Bell), TIngredientResult::Ignored) << "the bell is no ingredient";
}

void Serve(TAssembly& game)
{
    BuildAll(game);
    game.RingBell();
}

void RunTo(TAssembly& game, TBurgerState state)
{
    // 40 seconds outlast the 30 second clock of these games, so Lose can be waited for as well.
    RunUntil(game, [&] { return game.State() == state; }, 40000);
}

void Spoil(TAssembly& game)
{
    // Needs a game that still expects a piece: on a complete burger ExpectedFood is empty and must
    // not be dereferenced.
    game.AddIngredient(WrongFor(*game.ExpectedFood()));
}

INSTANTIATE_TEST_SUITE_P(
    Phases, BurgerPhaseTest,
    testing::Values(
        TPhaseCase{"building", [](TAssembly&) {}, TBurgerState::Start, 0, true, true},
        TPhaseCase{"complete", [](TAssembly& g) { BuildAll(g); }, TBurgerState::Complete, 0, false, true},
        TPhaseCase{"a spoilt burger settling", [](TAssembly& g) { Spoil(g); }, TBurgerState::Start, 1, false, false},
        TPhaseCase{"a spoilt burger hiding",
                   [](TAssembly& g) {
                       Spoil(g);
                       RunTo(g, TBurgerState::HideBurger);
                   },
                   TBurgerState::HideBurger, 2, false, false},
        TPhaseCase{"a served burger hiding", [](TAssembly& g) { Serve(g); }, TBurgerState::HideBurger, 0, false, false},
        TPhaseCase{"the next order being set",
                   [](TAssembly& g) {
                       Serve(g);
                       RunTo(g, TBurgerState::NewBurger);
                   },
                   TBurgerState::NewBurger, 0, false, false},
        TPhaseCase{"the next order growing in",
                   [](TAssembly& g) {
                       Serve(g);
                       RunTo(g, TBurgerState::ShowBurger);
                   },
                   TBurgerState::ShowBurger, 0, true, true},
        TPhaseCase{"time up",
                   [](TAssembly& g) {
                       g.AddIngredient(*g.ExpectedFood());
                       RunTo(g, TBurgerState::Lose);
                   },
                   TBurgerState::Lose, 0, false, false},
        TPhaseCase{"time up while complete",
                   [](TAssembly& g) {
                       // A complete burger that nobody serves does not hold up the end: the clock
                       // still leads to Lose.
                       BuildAll(g);
                       RunTo(g, TBurgerState::Lose);
                   },
                   TBurgerState::Lose, 0, false, false}),
    [](const testing::TestParamInfo<TPhaseCase>& info) { return "case" + std::to_string(info.index); });

// One way to spoil a burger: by an early bell, or by a wrong piece when byBell is false.
struct TSpoilCase
{
    std::string what;
    int rightPieces; // placed before the spoiling click
    bool byBell;
};

class BurgerSpoilTest : public testing::TestWithParam<TSpoilCase>
{
};

TEST_P(BurgerSpoilTest, ASpoiltBurgerIsThrownAwayOnceSettledAndTheOrderStays)
{
    const TSpoilCase& test = GetParam();
    TRandom random(31);
    TAssembly game(random, 30);
    std::vector<TFoodType> order;
    for (const TOrderPiece& piece : game.Order())
        order.push_back(piece.food);
    for (int i = 0; i < test.rightPieces; ++i)
        ASSERT_EQ(game.AddIngredient(*game.ExpectedFood()), TIngredientResult::Right);
    if (test.byBell)
    {
        // Some pieces lie on the plate but the burger is unfinished, so the bell spoils it just as
        // a wrong piece does.
        EXPECT_EQ(game.RingBell(), TBellResult::Early) << test.what;
    }
    else
    {
        const TFoodType wrong = WrongFor(*game.ExpectedFood());
        EXPECT_EQ(game.AddIngredient(wrong), TIngredientResult::Wrong) << test.what;
        // With two right pieces below, the wrong one lands at 2 * 18 = 36, the height the next
        // right piece would have had.
        EXPECT_FLOAT_EQ(game.Plate().back().landingHeight, TAssembly::FOOD_DIFF_Y * test.rightPieces)
            << test.what << ": the wrong piece lands on the stack";
    }
    EXPECT_EQ(game.Failing(), 1) << test.what;
    // Waits for Failing to reach 2 rather than for a state, because the state remains Start while
    // the pieces settle. A RunTo for Start at this point would return at once.
    const std::vector<TBurgerEvent> settling = RunUntil(game, [&] { return game.Failing() == 2; }, 3000);
    EXPECT_EQ(game.State(), TBurgerState::HideBurger) << test.what;
    EXPECT_EQ(Count(settling, TBurgerEventKind::Spoilt), 1) << test.what;
    for (const TFood& piece : game.Plate())
        EXPECT_EQ(piece.onPlate, 1) << test.what << ": thrown away only once everything has landed";
    RunTo(game, TBurgerState::Start);
    EXPECT_EQ(game.Failing(), 0) << test.what;
    EXPECT_TRUE(game.Plate().empty()) << test.what;
    std::vector<TFoodType> after;
    for (const TOrderPiece& piece : game.Order())
        after.push_back(piece.food);
    EXPECT_EQ(after, order) << test.what << ": the same order again";
    EXPECT_EQ(game.ExpectedFood(), TFoodType::BottomBun) << test.what;
    // The spoiling click earns nothing and takes nothing away: two right pieces leave 20 points.
    EXPECT_EQ(game.Score(), TAssembly::PIECE_POINTS * test.rightPieces) << test.what << ": earlier points stay";
    ASSERT_EQ(game.AddIngredient(TFoodType::BottomBun), TIngredientResult::Right);
    EXPECT_FLOAT_EQ(game.Plate().back().landingHeight, 0) << test.what << ": the stack starts afresh";
}

INSTANTIATE_TEST_SUITE_P(Spoils, BurgerSpoilTest,
                         testing::Values(TSpoilCase{"a wrong first piece", 0, false},
                                         TSpoilCase{"a wrong piece on a stack", 2, false},
                                         TSpoilCase{"an early bell", 2, true}),
                         [](const testing::TestParamInfo<TSpoilCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

TEST(BurgerAssemblyTest, TheBellOnAnEmptyPlateOnlyRings)
{
    TRandom random(41);
    TAssembly game(random, 30);
    // With no piece placed there is nothing to spoil, so the result is Rung and not Early.
    EXPECT_EQ(game.RingBell(), TBellResult::Rung);
    EXPECT_EQ(game.Failing(), 0);
    EXPECT_EQ(game.State(), TBurgerState::Start);
    EXPECT_EQ(Count(game.TakeEvents(), TBurgerEventKind::BellRung), 1);
}

TEST(BurgerAssemblyTest, OnlyLandedPiecesBounceSoNoPieceHangsInTheAir)
{
    TRandom random(51);
    TAssembly game(random, 30);
    ASSERT_EQ(game.AddIngredient(TFoodType::BottomBun), TIngredientResult::Right);
    // Gives the first piece a lead of 100 ms, or 20 slices, so the second is still falling when
    // the first lands.
    game.Update(100);
    ASSERT_EQ(game.AddIngredient(*game.ExpectedFood()), TIngredientResult::Right);
    std::vector<TBurgerEvent> events = RunUntil(game, [&] { return game.Plate()[0].onPlate != 0; }, 2000);
    ASSERT_EQ(Count(events, TBurgerEventKind::Landed), 1);
    // This reference points into the plate, so it is used only before the game runs on.
    const TFood& second = game.Plate()[1];
    EXPECT_EQ(second.fall, 1);
    EXPECT_EQ(second.bounce, 0) << "a piece in the air does not bounce";
    EXPECT_EQ(game.Plate()[0].bounce, 1);
    events = RunUntil(game, [&] { return Settled(game); }, 3000);
    EXPECT_EQ(Count(events, TBurgerEventKind::Landed), 1);
    for (const TFood& piece : game.Plate())
    {
        EXPECT_EQ(piece.onPlate, 1);
        EXPECT_EQ(piece.fall, 0);
        EXPECT_FLOAT_EQ(piece.scale, 1);
    }
}

TEST(BurgerAssemblyTest, ALandingSquashesTheStackThroughThreeStages)
{
    TRandom random(52);
    TAssembly game(random, 30);
    ASSERT_EQ(game.AddIngredient(TFoodType::BottomBun), TIngredientResult::Right);
    // A fall takes 67 steps of 0.015.
    game.Update(66 * TAssembly::TICK_MS);
    EXPECT_EQ(game.Plate()[0].fall, 1);
    game.Update(TAssembly::TICK_MS);
    const std::vector<TBurgerEvent> events = game.TakeEvents();
    ASSERT_EQ(Count(events, TBurgerEventKind::Landed), 1);
    EXPECT_EQ(game.Plate()[0].bounce, 1);
    // Ten of the first stage's 20 steps, so the piece is caught while it is being stretched.
    game.Update(10 * TAssembly::TICK_MS);
    EXPECT_GT(game.Plate()[0].scale, 1.0f);
    EXPECT_LE(game.Plate()[0].scale, TAssembly::BOUNCE_SCALE);
    // Three stages of 20 steps each.
    game.Update(49 * TAssembly::TICK_MS);
    EXPECT_EQ(game.Plate()[0].bounce, 3);
    EXPECT_TRUE(game.Plate()[0].tweengo);
    game.Update(TAssembly::TICK_MS);
    EXPECT_EQ(game.Plate()[0].bounce, 0);
    EXPECT_FALSE(game.Plate()[0].tweengo);
}

TEST(BurgerAssemblyTest, TheClockCountsDownToZeroStopsAndEndsTheGame)
{
    TRandom random(61);
    TAssembly game(random, 30);
    // The condition is never true, so the game runs ten seconds beyond its clock. That shows that
    // the clock stays at zero and that TimeUp comes once.
    const std::vector<TBurgerEvent> events = RunUntil(game, [] { return false; }, 40000);
    EXPECT_EQ(game.ClockMs(), 0);
    EXPECT_EQ(game.ClockSeconds(), 0);
    EXPECT_EQ(game.State(), TBurgerState::Lose);
    EXPECT_TRUE(game.IsOver());
    std::vector<int> ticks;
    for (const TBurgerEvent& event : events)
        if (event.kind == TBurgerEventKind::ClockTick)
            ticks.push_back(event.value);
    // One tick for each second: the first comes when the display drops from 30 to 29, the last at
    // 0.
    ASSERT_EQ(ticks.size(), 30u);
    EXPECT_EQ(ticks.front(), 29);
    EXPECT_EQ(ticks.back(), 0);
    EXPECT_EQ(Count(events, TBurgerEventKind::TimeUp), 1);
}

TEST(BurgerAssemblyTest, ABellInTheLastMomentPaysBeforeTimeUpIsJudged)
{
    TRandom random(71);
    TAssembly game(random, 2);
    const int pieces = static_cast<int>(game.Order().size());
    BuildAll(game);
    // Leaves exactly one slice on the two second clock, with the burger complete but not yet
    // served.
    game.Update(2000 - TAssembly::TICK_MS);
    ASSERT_EQ(game.ClockMs(), TAssembly::TICK_MS);
    ASSERT_EQ(game.State(), TBurgerState::Complete);
    game.TakeEvents();
    // The frame's clicks go first, then its time.
    EXPECT_EQ(game.RingBell(), TBellResult::Served);
    game.Update(TAssembly::TICK_MS);
    // Time up overrides the hiding of the served burger, yet the 100 points paid by the bell
    // remain.
    EXPECT_EQ(game.State(), TBurgerState::Lose);
    EXPECT_EQ(game.Score(), 10 * pieces + 100);
    const std::vector<TBurgerEvent> events = game.TakeEvents();
    ASSERT_EQ(Count(events, TBurgerEventKind::Served), 1);
    ASSERT_EQ(Count(events, TBurgerEventKind::TimeUp), 1);
    EXPECT_EQ(events.front().kind, TBurgerEventKind::BellRung);
    EXPECT_EQ(game.RingBell(), TBellResult::Ignored) << "nothing once the time is up";
    EXPECT_EQ(game.Score(), 10 * pieces + 100);
}

TEST(BurgerAssemblyTest, TheExpectedOrderPieceShowsLarger)
{
    TRandom random(81);
    TAssembly game(random, 30);
    game.Update(TAssembly::TICK_MS);
    const std::vector<TOrderPiece>& order = game.Order();
    // The last entry is the bottom bun, the piece expected first, so it alone has the larger
    // scale.
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_FLOAT_EQ(order[i].scale, i + 1 == order.size() ? TAssembly::CURRENT_ORDER_SCALE : TAssembly::ORDER_SCALE);
}
} // namespace

namespace
{
// A careless cook: mostly the right piece, now and then a wrong one or the bell, a click every 50 ms.
TEST(BurgerAssemblyTest, WholeGamesEndAtTimeUpWithTheirPointsAccounted)
{
    for (int seed = 1; seed <= 40; ++seed)
    {
        TRandom random(seed);
        // The cook has a generator of its own, so the clicks draw no numbers from the one that was
        // given to the game.
        TRandom cook(seed + 1000);
        TAssembly game(random, 30);
        std::vector<TBurgerEvent> events;
        for (int ms = 0; ms < 40000 && !game.IsOver(); ms += 50)
        {
            // 0 rings the bell whatever the state and 1 tries a piece picked by number; any other
            // value takes the step that is due, serving a complete burger or adding the expected
            // piece.
            const int choice = cook.Int(0, 9);
            if (choice == 0)
                game.RingBell();
            else if (choice == 1)
                game.AddIngredient(static_cast<TFoodType>(cook.Int(0, 7)));
            else if (game.State() == TBurgerState::Complete)
                game.RingBell();
            else if (game.ExpectedFood())
                game.AddIngredient(*game.ExpectedFood());
            game.Update(50);
            for (const TBurgerEvent& event : game.TakeEvents())
                events.push_back(event);
        }
        ASSERT_TRUE(game.IsOver()) << "seed " << seed;
        EXPECT_EQ(game.ClockMs(), 0);
        EXPECT_EQ(Count(events, TBurgerEventKind::TimeUp), 1) << "seed " << seed;
        // Rebuilds the score from the events alone, so points without an event, or an event
        // without points, would show. Twelve right pieces and three served burgers make 120 + 300
        // = 420.
        EXPECT_EQ(game.Score(), 10 * Count(events, TBurgerEventKind::RightPiece) +
                                    100 * Count(events, TBurgerEventKind::Served))
            << "seed " << seed;
        // Without this, a game in which no burger is ever finished would pass the sum above.
        EXPECT_GT(Count(events, TBurgerEventKind::Served), 0) << "seed " << seed;
        // Pieces may still be in the air when the time runs out. Update has to go on moving them
        // after the game is over, and two seconds are enough for a fall of 67 slices and a bounce
        // of 60.
        game.Update(2000);
        for (const TFood& piece : game.Plate())
            EXPECT_TRUE(piece.onPlate && !piece.fall && !piece.tweengo) << "seed " << seed << ": nothing hangs";
    }
}
} // namespace
