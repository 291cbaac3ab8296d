/*
 * Drives a pipe-laying level through its public calls: Place puts the next queued pipe on a cell,
 * Update lets time pass, and TakeEvents hands over what happened since the last take. The building
 * clock runs first; when it reaches zero, or a placement completes the route, water starts from
 * the start pipe and runs until it wins at the end pipe or leaks. Many tests draw their grid with
 * FromRows and seed the random source, so a run repeats exactly. A placement succeeds only after
 * the queue has stopped sliding, so tests that place several pipes update in between.
 */
#include "game/minigames/PipeLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

int Count(const std::vector<TPipeEvent>& events, TPipeEventKind kind)
{
    int count = 0;
    for (const TPipeEvent& event : events)
        count += event.kind == kind ? 1 : 0;
    return count;
}

// Keeps the order in which the events came, which the callers rely on when they index the result.
std::vector<TPipeEvent> Only(const std::vector<TPipeEvent>& events, TPipeEventKind kind)
{
    std::vector<TPipeEvent> found;
    for (const TPipeEvent& event : events)
        if (event.kind == kind)
            found.push_back(event);
    return found;
}

// Runs the level in 5 ms slices until done or maxMs have gone by; keeps every event.
std::vector<TPipeEvent> RunUntil(TPipeLevel& level, const std::function<bool()>& done, int maxMs)
{
    // Start with what earlier calls left behind, so events raised before the run are kept too.
    // Callers that want only later events call TakeEvents first.
    std::vector<TPipeEvent> events = level.TakeEvents();
    for (int ms = 0; ms < maxMs && !done(); ms += TPipeLevel::TICK_MS)
    {
        level.Update(TPipeLevel::TICK_MS);
        for (const TPipeEvent& event : level.TakeEvents())
            events.push_back(event);
    }
    return events;
}

// Drops the next pipes on the empty cells below the top row, bottom row first, until the queue offers the
// wanted shape.
void QueueUp(TPipeLevel& level, int shape)
{
    for (int y = TPipeLevel::MAX_GRID_Y - 1; y > 0; --y)
        for (int x = 0; x < TPipeLevel::MAX_GRID_X; ++x)
        {
            if (level.NextShape() == shape)
                return;
            if (level.PipeAt({x, y}))
                continue;
            // Place ignores clicks while the queue slides, so let it settle first. The last
            // placement leaves it sliding: callers update once more before they place the wanted
            // pipe. The waiting also uses up game time.
            level.Update(TPipeLevel::QUEUE_SLIDE_MS);
            ASSERT_EQ(level.Place({x, y}), TPipeVerdict::Placed);
        }
    // Placing in the very last cell ends the loops without another look at the queue, so look
    // here. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(level.NextShape(), shape) << "not enough empty cells for this seed";
}

TEST(PipeLevelTest, GeneratesStartAndEndOnDifferentRowsOfTheEdges)
{
    for (int seed = 1; seed <= 300; ++seed)
    {
        TRandom random(seed);
        TPipeLevel level(random, 15);
        const TPipeCell start = level.StartCell();
        const TPipeCell end = level.EndCell();
        EXPECT_EQ(start.x, 0);
        EXPECT_EQ(end.x, TPipeLevel::MAX_GRID_X - 1);
        EXPECT_NE(start.y, end.y) << "seed " << seed;
        ASSERT_TRUE(level.PipeAt(start) && level.PipeAt(end));
        EXPECT_TRUE(level.PipeAt(start)->startPipe && level.PipeAt(start)->shape == TPipe::LEFT_RIGHT);
        EXPECT_TRUE(level.PipeAt(end)->endPipe && level.PipeAt(end)->shape == TPipe::LEFT_RIGHT);
        int pipes = 0;
        for (int x = 0; x < TPipeLevel::MAX_GRID_X; ++x)
            for (int y = 0; y < TPipeLevel::MAX_GRID_Y; ++y)
                pipes += level.PipeAt({x, y}) ? 1 : 0;
        EXPECT_EQ(pipes, 2);
        for (int shape : level.Queue())
            EXPECT_TRUE(shape >= 0 && shape < TPipe::SHAPE_COUNT);
        EXPECT_EQ(level.State(), TPipeState::Start);
        EXPECT_EQ(level.ClockSeconds(), 15);
    }
}

TEST(PipeLevelTest, TheSameSeedBuildsTheSameLevel)
{
    // Two generators with one seed, since a shared one would be advanced by the first level and
    // give the second other numbers.
    TRandom first(77);
    TRandom second(77);
    const TPipeLevel a(first, 15);
    const TPipeLevel b(second, 15);
    EXPECT_EQ(a.StartCell(), b.StartCell());
    EXPECT_EQ(a.EndCell(), b.EndCell());
    EXPECT_EQ(a.Queue(), b.Queue());
}

struct TPointCase
{
    float x;
    float y;
    std::optional<TPipeCell> cell;
};

class PipeCellAtTest : public testing::TestWithParam<TPointCase>
{
};

TEST_P(PipeCellAtTest, FindsTheCellStrictlyInsideTheGrid)
{
    const TPointCase& test = GetParam();
    const std::optional<TPipeCell> cell = TPipeLevel::CellAt(test.x, test.y);
    ASSERT_EQ(cell.has_value(), test.cell.has_value()) << test.x << ", " << test.y;
    if (cell)
    {
        EXPECT_EQ(cell->x, test.cell->x) << test.x << ", " << test.y;
        EXPECT_EQ(cell->y, test.cell->y) << test.x << ", " << test.y;
    }
}

// Cells are 96 pixels wide and high on a grid of 480 by 384: 95.9 is in column 0, 96 in column 1,
// and the point 250, 200 falls in cell 2, 2. The outer borders themselves are outside, but the
// last float below them still belongs to cell 4, 3. NaN and infinity give no cell. Cases are named
// by index because GoogleTest takes only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(
    Points, PipeCellAtTest,
    testing::Values(TPointCase{-5, 10, std::nullopt}, TPointCase{0, 10, std::nullopt},
                    TPointCase{10, 0, std::nullopt}, TPointCase{0.5f, 0.5f, TPipeCell{0, 0}},
                    TPointCase{95.9f, 10, TPipeCell{0, 0}}, TPointCase{96, 10, TPipeCell{1, 0}},
                    TPointCase{250, 200, TPipeCell{2, 2}}, TPointCase{479.99f, 383.99f, TPipeCell{4, 3}},
                    TPointCase{std::nextafter(480.0f, 0.0f), std::nextafter(384.0f, 0.0f), TPipeCell{4, 3}},
                    TPointCase{480, 10, std::nullopt}, TPointCase{10, 384, std::nullopt},
                    TPointCase{1000, 1000, std::nullopt}, TPointCase{NAN, 10, std::nullopt},
                    TPointCase{10, INFINITY, std::nullopt}),
    [](const testing::TestParamInfo<TPointCase>& info) { return "case" + std::to_string(info.index); });

TEST(PipeLevelTest, PlacingPutsTheNextPipeAndMovesTheQueueDown)
{
    TRandom random(5);
    TPipeLevel level = TPipeLevel::FromRows({".....", "S...E", ".....", "....."}, random, 15);
    // Index 3 holds the pipe that is placed next, and the others move up one index behind it. auto
    // takes a copy here, so the old order survives the shift.
    const auto before = level.Queue();
    EXPECT_EQ(level.Place({2, 0}), TPipeVerdict::Placed);
    ASSERT_TRUE(level.PipeAt({2, 0}));
    EXPECT_EQ(level.PipeAt({2, 0})->shape, before[3]);
    EXPECT_EQ(level.Queue()[1], before[0]);
    EXPECT_EQ(level.Queue()[2], before[1]);
    EXPECT_EQ(level.Queue()[3], before[2]);
    EXPECT_EQ(Count(level.TakeEvents(), TPipeEventKind::Placed), 1);
    EXPECT_EQ(level.ClockMs(), 15000) << "placing on an empty cell costs no time";
}

TEST(PipeLevelTest, ClicksWaitForTheQueueToSettle)
{
    TRandom random(5);
    TPipeLevel level = TPipeLevel::FromRows({".....", "S...E", ".....", "....."}, random, 15);
    ASSERT_EQ(level.Place({2, 0}), TPipeVerdict::Placed);
    EXPECT_TRUE(level.IsQueueSliding());
    EXPECT_EQ(level.Place({3, 0}), TPipeVerdict::Ignored);
    // One tick short of the full slide a click is still dropped, and it is not saved up: the cell
    // stays empty. The next tick ends the slide.
    level.Update(TPipeLevel::QUEUE_SLIDE_MS - TPipeLevel::TICK_MS);
    EXPECT_EQ(level.Place({3, 0}), TPipeVerdict::Ignored);
    EXPECT_FALSE(level.PipeAt({3, 0}));
    level.Update(TPipeLevel::TICK_MS);
    EXPECT_FLOAT_EQ(level.QueueSlide(), 1.0f);
    EXPECT_EQ(level.Place({3, 0}), TPipeVerdict::Placed);
}

struct TReplaceCase
{
    std::string what;
    TPipeCell cell;
    TPipeVerdict verdict;
    int clockMs; // after the click, 15 s to begin with
};

class PipeReplaceTest : public testing::TestWithParam<TReplaceCase>
{
};

TEST_P(PipeReplaceTest, ReplacesOnlyDryOrdinaryPipes)
{
    const TReplaceCase& test = GetParam();
    TRandom random(9);
    TPipeLevel level = TPipeLevel::FromRows({"..|..", "S-..E", ".....", "....."}, random, 15);
    const std::optional<int> shapeBefore =
        level.PipeAt(test.cell) ? std::optional<int>(level.PipeAt(test.cell)->shape) : std::nullopt;
    const int next = level.NextShape();
    EXPECT_EQ(level.Place(test.cell), test.verdict) << test.what;
    EXPECT_EQ(level.ClockMs(), test.clockMs) << test.what;
    ASSERT_TRUE(level.PipeAt(test.cell)) << test.what;
    if (test.verdict == TPipeVerdict::Refused)
    {
        EXPECT_EQ(level.PipeAt(test.cell)->shape, *shapeBefore) << test.what;
        EXPECT_EQ(level.NextShape(), next) << test.what << ": the queue stays";
        EXPECT_EQ(Count(level.TakeEvents(), TPipeEventKind::Refused), 1) << test.what;
    }
    else
    {
        EXPECT_EQ(level.PipeAt(test.cell)->shape, next) << test.what;
    }
}

// Replacing a dry pipe costs 1000 ms, from 15000 to 14000, whether or not it lies on the route. An
// empty cell and a refused click cost nothing.
INSTANTIATE_TEST_SUITE_P(
    Cells, PipeReplaceTest,
    testing::Values(TReplaceCase{"the start pipe", {0, 1}, TPipeVerdict::Refused, 15000},
                    TReplaceCase{"the end pipe", {4, 1}, TPipeVerdict::Refused, 15000},
                    TReplaceCase{"a dry pipe costs a second", {2, 0}, TPipeVerdict::Replaced, 14000},
                    TReplaceCase{"a dry pipe on the route", {1, 1}, TPipeVerdict::Replaced, 14000},
                    TReplaceCase{"an empty cell", {3, 3}, TPipeVerdict::Placed, 15000}),
    [](const testing::TestParamInfo<TReplaceCase>& info) { return "case" + std::to_string(info.index); });

TEST(PipeLevelTest, AnUnbreakablePipeIsRefusedToo)
{
    TRandom random(9);
    TPipeLevel level = TPipeLevel::FromRows({".....", "S-..E", ".....", "....."}, random, 15);
    // No drawn grid marks a pipe unbreakable: set the flag on the grid's own pipe.
    const TPipe* pipe = level.PipeAt({1, 1});
    ASSERT_TRUE(pipe);
    // PipeAt hands out a pointer to const, so the cast is what lets the test write to the level's
    // pipe. An ordinary dry pipe at {1, 1} is replaced in the test above, so the refusal comes
    // from this flag.
    const_cast<TPipe*>(pipe)->unbreakable = 1;
    EXPECT_EQ(level.Place({1, 1}), TPipeVerdict::Refused);
}

TEST(PipeLevelTest, TheClockCountsDownToZeroAndStopsThere)
{
    TRandom random(3);
    TPipeLevel level = TPipeLevel::FromRows({".....", "S...E", ".....", "....."}, random, 15);
    // Seconds are rounded up, so with a little over 14000 ms left the clock shows 15.
    level.Update(999);
    EXPECT_EQ(level.ClockSeconds(), 15) << "a started second still shows";
    // Runs past the end of the clock: the water starts there, fills the start pipe in 4.8 s and
    // then meets an empty cell, so it enters no second pipe.
    const std::vector<TPipeEvent> events = RunUntil(level, [] { return false; }, 20000);
    EXPECT_EQ(level.ClockMs(), 0);
    EXPECT_EQ(level.ClockSeconds(), 0);
    const std::vector<TPipeEvent> ticks = Only(events, TPipeEventKind::ClockTick);
    ASSERT_EQ(ticks.size(), 15u);
    for (size_t i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i].value, 14 - static_cast<int>(i));
    EXPECT_EQ(Count(events, TPipeEventKind::TimeUp), 1);
    EXPECT_EQ(Count(Only(events, TPipeEventKind::WaterEnters), TPipeEventKind::WaterEnters), 1)
        << "the water leaves the start pipe once";
}

TEST(PipeLevelTest, AReplacementNeverTakesTheClockBelowZero)
{
    TRandom random(9);
    TPipeLevel level = TPipeLevel::FromRows({"..|..", "S...E", ".....", "....."}, random, 1);
    // 600 of 1000 ms are gone, so the one-second price of a replacement is more than the 400 left
    // and the clock stops at 0. Place does not ring time up itself; the next tick does that and
    // moves the state from Start to Play.
    level.Update(600);
    ASSERT_EQ(level.ClockMs(), 400);
    ASSERT_EQ(level.Place({2, 0}), TPipeVerdict::Replaced);
    EXPECT_EQ(level.ClockMs(), 0);
    EXPECT_EQ(level.State(), TPipeState::Start);
    level.Update(TPipeLevel::TICK_MS);
    EXPECT_EQ(level.ClockMs(), 0);
    EXPECT_EQ(level.State(), TPipeState::Play);
    EXPECT_EQ(Count(level.TakeEvents(), TPipeEventKind::TimeUp), 1);
}

TEST(PipeLevelTest, TimeSlicesDoNotChangeTheOutcome)
{
    TRandom first(4);
    TRandom second(4);
    TPipeLevel whole = TPipeLevel::FromRows({".....", "S-r-E", "..L..", "....."}, first, 1);
    TPipeLevel sliced = TPipeLevel::FromRows({".....", "S-r-E", "..L..", "....."}, second, 1);
    // One second of clock and 8 s of water: 1600 steps of 0.1 pixel make 160, so the water stands
    // about 64 pixels into {1, 1}. The r at {2, 1}, closed to the left, is not reached yet, so a
    // pipe that is still filling gets compared.
    whole.Update(9000);
    // 7 ms is no multiple of the 5 ms tick, so the level has to carry the rest over to the next
    // call. The last slice is 5 ms, as 1285 slices of 7 make 8995.
    for (int ms = 0; ms < 9000; ms += 7)
        sliced.Update(std::min(7, 9000 - ms));
    EXPECT_EQ(whole.State(), sliced.State());
    EXPECT_EQ(whole.WaterCell(), sliced.WaterCell());
    EXPECT_FLOAT_EQ(whole.PipeAt(whole.WaterCell())->waterLength, sliced.PipeAt(sliced.WaterCell())->waterLength);
}

struct TFlowStep
{
    TPipeCell cell;
    TWaterFlow flow;
};

// One drawn grid with the way the water must take through it. The start pipe is left out of route,
// so an empty route means a leak straight from the start pipe. leakDirection is read only for lost
// games; won cases fill it with Right.
struct TRouteCase
{
    std::string what;
    std::vector<std::string> rows;
    std::vector<TFlowStep> route; // after the start pipe
    TPipeState end;
    int score;
    TFlowDirection leakDirection; // when lost
};

class PipeRouteTest : public testing::TestWithParam<TRouteCase>
{
};

TEST_P(PipeRouteTest, WaterFollowsTheRouteAndScoresAsItEnters)
{
    const TRouteCase& test = GetParam();
    TRandom random(1);
    TPipeLevel level = TPipeLevel::FromRows(test.rows, random, 1);
    const std::vector<TPipeEvent> events = RunUntil(level, [&] { return level.IsOver(); }, 120000);
    ASSERT_EQ(level.State(), test.end) << test.what;
    const std::vector<TPipeEvent> entered = Only(events, TPipeEventKind::WaterEnters);
    ASSERT_EQ(entered.size(), test.route.size() + 1) << test.what;
    EXPECT_EQ(entered[0].cell, level.StartCell()) << test.what;
    EXPECT_EQ(entered[0].value, 0) << test.what << ": the start pipe scores nothing";
    for (size_t i = 0; i < test.route.size(); ++i)
    {
        const TPipeEvent& event = entered[i + 1];
        EXPECT_EQ(event.cell, test.route[i].cell) << test.what << ", step " << i;
        EXPECT_EQ(event.waterFlow, test.route[i].flow) << test.what << ", step " << i;
        EXPECT_EQ(event.value, event.cell == level.EndCell() ? 50 : 10) << test.what << ", step " << i;
        EXPECT_EQ(level.PipeAt(event.cell)->waterFlow, test.route[i].flow) << test.what;
    }
    EXPECT_EQ(level.Score(), test.score) << test.what;
    if (test.end == TPipeState::Lose)
    {
        const std::vector<TPipeEvent> leaks = Only(events, TPipeEventKind::Leak);
        ASSERT_EQ(leaks.size(), 1u) << test.what;
        // A leak is reported at the last pipe the water ran through, not at the empty, closed or
        // missing cell ahead of it.
        EXPECT_EQ(leaks[0].cell, test.route.empty() ? level.StartCell() : test.route.back().cell) << test.what;
        EXPECT_EQ(leaks[0].direction, test.leakDirection) << test.what;
    }
    else
    {
        EXPECT_EQ(Count(events, TPipeEventKind::Won), 1) << test.what;
        EXPECT_EQ(Count(events, TPipeEventKind::Leak), 0) << test.what << ": the end pipe never leaks";
    }
    // Nothing moves the water once the game is over.
    const std::vector<TPipeEvent> after = RunUntil(level, [] { return false; }, 30000);
    EXPECT_EQ(Count(after, TPipeEventKind::WaterEnters) + Count(after, TPipeEventKind::Leak), 0) << test.what;
    // No pipe was placed in this test, so the queue is not sliding and the click is ignored
    // because the game is over.
    EXPECT_EQ(level.Place({2, 3}), TPipeVerdict::Ignored) << test.what;
}

using F = TWaterFlow;
// Rows are drawn from the top down, and a cell is {column, row}. The signs show the openings: -
// left and right, | top and bottom, 7 left and bottom, J left and top, L top and right, r bottom
// and right. S and E are the start and end pipes. Each pipe entered gives 10 and the end pipe 50,
// so straight across makes 3 * 10 + 50 = 80. A lost game keeps its points: five pipes before the
// top border make 50.
INSTANTIATE_TEST_SUITE_P(
    Routes, PipeRouteTest,
    testing::Values(
        TRouteCase{"straight across",
                   {".....", "S---E", ".....", "....."},
                   {{{1, 1}, F::LeftToRight}, {{2, 1}, F::LeftToRight}, {{3, 1}, F::LeftToRight},
                    {{4, 1}, F::LeftToRight}},
                   TPipeState::Win,
                   80,
                   TFlowDirection::Right},
        TRouteCase{"down, up and over through every shape",
                   {"..r-E", "S7|..", ".LJ..", "....."},
                   {{{1, 1}, F::LeftToBottom}, {{1, 2}, F::TopToRight}, {{2, 2}, F::LeftToTop},
                    {{2, 1}, F::BottomToTop}, {{2, 0}, F::BottomToRight}, {{3, 0}, F::LeftToRight},
                    {{4, 0}, F::LeftToRight}},
                   TPipeState::Win,
                   110,
                   TFlowDirection::Right},
        TRouteCase{"back to the left and down around",
                   {"S-7..", "r-J..", "|....", "L---E"},
                   {{{1, 0}, F::LeftToRight}, {{2, 0}, F::LeftToBottom}, {{2, 1}, F::TopToLeft},
                    {{1, 1}, F::RightToLeft}, {{0, 1}, F::RightToBottom}, {{0, 2}, F::TopToBottom},
                    {{0, 3}, F::TopToRight}, {{1, 3}, F::LeftToRight}, {{2, 3}, F::LeftToRight},
                    {{3, 3}, F::LeftToRight}, {{4, 3}, F::LeftToRight}},
                   TPipeState::Win,
                   150,
                   TFlowDirection::Right},
        TRouteCase{"up to the top border leaks, the points stay",
                   {".L7..", ".rJ.E", "SJ...", "....."},
                   {{{1, 2}, F::LeftToTop}, {{1, 1}, F::BottomToRight}, {{2, 1}, F::LeftToTop},
                    {{2, 0}, F::BottomToLeft}, {{1, 0}, F::RightToTop}},
                   TPipeState::Lose,
                   50,
                   TFlowDirection::Up},
        TRouteCase{"into an empty cell", {".....", "S...E", ".....", "....."}, {}, TPipeState::Lose, 0,
                   TFlowDirection::Right},
        TRouteCase{"into a pipe closed towards it", {".....", "S|..E", ".....", "....."}, {}, TPipeState::Lose, 0,
                   TFlowDirection::Right},
        TRouteCase{"down to the bottom border",
                   {".....", ".....", "S7..E", "....."},
                   {{{1, 2}, F::LeftToBottom}},
                   TPipeState::Lose,
                   10,
                   TFlowDirection::Down},
        TRouteCase{"left into the border below the start",
                   {"S7...", ".|...", "-J...", "....E"},
                   {{{1, 0}, F::LeftToBottom}, {{1, 1}, F::TopToBottom}, {{1, 2}, F::TopToLeft},
                    {{0, 2}, F::RightToLeft}},
                   TPipeState::Lose,
                   40,
                   TFlowDirection::Left}),
    [](const testing::TestParamInfo<TRouteCase>& info) { return "case" + std::to_string(info.index); });

TEST(PipeLevelTest, ARouteCompleteAtTimeUpStartsTheWaterOnceAndFast)
{
    TRandom random(2);
    TPipeLevel level = TPipeLevel::FromRows({".....", "S---E", ".....", "....."}, random, 1);
    const std::vector<TPipeEvent> events = RunUntil(level, [&] { return level.ClockMs() == 0; }, 2000);
    // One tick more, so that a change made only on the step after the clock reads zero is in as
    // well.
    level.Update(TPipeLevel::TICK_MS);
    std::vector<TPipeEvent> all = events;
    for (const TPipeEvent& event : level.TakeEvents())
        all.push_back(event);
    EXPECT_EQ(level.State(), TPipeState::Complete);
    EXPECT_FLOAT_EQ(level.WaterSpeed(), TPipeLevel::FAST_WATER_SPEED);
    const std::vector<TPipeEvent> entered = Only(all, TPipeEventKind::WaterEnters);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].cell, level.StartCell());
    EXPECT_EQ(entered[0].fast, 1);
    // Time ran out here, so both events come; a placement that completes the route in time rings
    // no time up.
    EXPECT_EQ(Count(all, TPipeEventKind::TimeUp), 1);
    EXPECT_EQ(Count(all, TPipeEventKind::RouteComplete), 1);
}

TEST(PipeLevelTest, ACompleteRouteBuiltInTimeEndsTheBuildingAtOnce)
{
    TRandom random(21);
    TPipeLevel level = TPipeLevel::FromRows({"S-.-E", ".....", ".....", "....."}, random, 15);
    QueueUp(level, TPipe::LEFT_RIGHT);
    level.Update(TPipeLevel::QUEUE_SLIDE_MS);
    // Drop the events of the filling, so the counts below belong to the one Place that closes the
    // gap.
    level.TakeEvents();
    const int clockBefore = level.ClockMs();
    ASSERT_GT(clockBefore, 0);
    ASSERT_EQ(level.Place({2, 0}), TPipeVerdict::Placed);
    const std::vector<TPipeEvent> events = level.TakeEvents();
    EXPECT_EQ(level.State(), TPipeState::Complete);
    EXPECT_EQ(level.ClockMs(), 0) << "the clock is cut to zero";
    EXPECT_EQ(Count(events, TPipeEventKind::RouteComplete), 1);
    ASSERT_EQ(Count(events, TPipeEventKind::WaterEnters), 1);
    // Let the slide end, or the click would be ignored for the sliding queue and show nothing
    // about the complete route.
    level.Update(TPipeLevel::QUEUE_SLIDE_MS);
    EXPECT_EQ(level.Place({2, 3}), TPipeVerdict::Ignored) << "nothing is placed on a complete route";
    // At 1.5 pixels per step each pipe fills in 64 steps: the start pipe and three more, then the end pipe.
    const std::vector<TPipeEvent> rest = RunUntil(level, [] { return false; }, 4 * 64 * TPipeLevel::TICK_MS);
    EXPECT_EQ(level.State(), TPipeState::Win);
    EXPECT_EQ(Count(rest, TPipeEventKind::TimeUp), 0) << "a cut clock does not ring time up";
    EXPECT_EQ(Count(rest, TPipeEventKind::WaterEnters), 4);
}

TEST(PipeLevelTest, AfterTimeUpReplacingHurriesTheWaterAndFinishingTheRouteKeepsItRunning)
{
    TRandom random(21);
    TPipeLevel level = TPipeLevel::FromRows({"S-.-E", "..|..", ".....", "....."}, random, 1);
    level.Update(1000);
    ASSERT_EQ(level.State(), TPipeState::Play);
    ASSERT_TRUE(level.PipeAt(level.StartCell())->waterOn);
    level.Update(TPipeLevel::QUEUE_SLIDE_MS);
    ASSERT_EQ(level.Place({2, 1}), TPipeVerdict::Replaced);
    // With the clock at zero a replacement has no time to take, so it speeds the water up instead.
    EXPECT_FLOAT_EQ(level.WaterSpeed(), TPipeLevel::START_WATER_SPEED + TPipeLevel::REPLACE_SPEED_UP);
    EXPECT_EQ(level.ClockMs(), 0);
    EXPECT_EQ(level.Place({0, 0}), TPipeVerdict::Ignored) << "still sliding";
    level.Update(TPipeLevel::QUEUE_SLIDE_MS);
    EXPECT_EQ(level.Place({0, 0}), TPipeVerdict::Refused) << "the start pipe holds water";
    const float startWater = level.PipeAt(level.StartCell())->waterLength;
    // The water keeps running while the queue is worked through, so this rests on the seed: the
    // wanted shape has to come up before the water reaches the gap at {2, 0}.
    QueueUp(level, TPipe::LEFT_RIGHT);
    level.Update(TPipeLevel::QUEUE_SLIDE_MS);
    level.TakeEvents();
    ASSERT_EQ(level.Place({2, 0}), TPipeVerdict::Placed);
    const std::vector<TPipeEvent> events = level.TakeEvents();
    EXPECT_EQ(level.State(), TPipeState::Complete);
    EXPECT_FLOAT_EQ(level.WaterSpeed(), TPipeLevel::FAST_WATER_SPEED);
    EXPECT_EQ(Count(events, TPipeEventKind::RouteComplete), 1);
    EXPECT_EQ(Count(events, TPipeEventKind::WaterEnters), 0) << "the running water does not start again";
    EXPECT_GE(level.PipeAt(level.StartCell())->waterLength, startWater);
    RunUntil(level, [&] { return level.IsOver(); }, 60000);
    EXPECT_EQ(level.State(), TPipeState::Win);
}

TEST(PipeLevelTest, ThePipesFillAtTheWaterSpeed)
{
    TRandom random(2);
    TPipeLevel level = TPipeLevel::FromRows({".....", "S-..E", ".....", "....."}, random, 1);
    level.Update(1000);
    ASSERT_EQ(level.State(), TPipeState::Play);
    // 0.1 pixel per 5 ms: a 96-pixel pipe fills in 960 steps.
    level.Update(959 * TPipeLevel::TICK_MS);
    EXPECT_EQ(level.WaterCell(), level.StartCell());
    EXPECT_FALSE(level.PipeAt(level.StartCell())->waterFull);
    // 959 steps bring 95.9 pixels and two more pass 96. The checks stand on either side of step
    // 960 because a float cannot hold 0.1 exactly, so the repeated adding may be off a little.
    level.Update(2 * TPipeLevel::TICK_MS);
    EXPECT_TRUE(level.PipeAt(level.StartCell())->waterFull);
    EXPECT_EQ(level.WaterCell(), (TPipeCell{1, 1}));
}
} // namespace

namespace
{
// A player clicking a random cell every 50 ms: every game ends, and the points match what the water entered.
TEST(PipeLevelTest, WholeGamesEndAndAccountTheirPoints)
{
    for (int seed = 1; seed <= 60; ++seed)
    {
        TRandom random(seed);
        // The clicks come from a generator of their own, so they do not shift the numbers the
        // level draws.
        TRandom player(seed + 1000);
        TPipeLevel level(random, 15);
        std::vector<TPipeEvent> events;
        for (int ms = 0; ms < 300000 && !level.IsOver(); ms += 50)
        {
            // A click may hit any cell, the start and end pipes and wet ones too, so it can be
            // ignored or refused; the verdict is therefore not checked.
            level.Place({player.Int(0, TPipeLevel::MAX_GRID_X - 1), player.Int(0, TPipeLevel::MAX_GRID_Y - 1)});
            level.Update(50);
            ASSERT_GE(level.ClockMs(), 0);
            for (const TPipeEvent& event : level.TakeEvents())
                events.push_back(event);
        }
        ASSERT_TRUE(level.IsOver()) << "seed " << seed;
        EXPECT_EQ(Count(events, TPipeEventKind::Won) + Count(events, TPipeEventKind::Leak), 1) << "seed " << seed;
        EXPECT_LE(Count(events, TPipeEventKind::TimeUp), 1) << "seed " << seed;
        int points = 0;
        std::vector<TPipeCell> wet;
        for (const TPipeEvent& event : Only(events, TPipeEventKind::WaterEnters))
        {
            points += event.value;
            // wet holds the cells entered before this one, so the cell is added after the loop;
            // otherwise it would match itself.
            for (const TPipeCell& cell : wet)
                EXPECT_FALSE(cell == event.cell) << "seed " << seed << ": water enters a cell once";
            wet.push_back(event.cell);
        }
        ASSERT_FALSE(wet.empty());
        EXPECT_EQ(wet.front(), level.StartCell()) << "seed " << seed;
        EXPECT_EQ(level.Score(), points) << "seed " << seed;
        const int won = level.State() == TPipeState::Win ? 1 : 0;
        // The start pipe gives nothing, and in a won game the last cell gives 50 in place of 10.
        // Five wet cells and a win make 10 * (5 - 1 - 1) + 50 = 80; six and a loss make 10 * (6 -
        // 1 - 0) = 50.
        EXPECT_EQ(points, 10 * (static_cast<int>(wet.size()) - 1 - won) + 50 * won) << "seed " << seed;
    }
}
} // namespace
