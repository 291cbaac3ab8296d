/*
 * Holds the rules of the pipes game: a grid of pipes, a queue of coming shapes, a building clock
 * and the water. Place puts the next shape on the grid and checks whether the route is complete;
 * Update cuts elapsed time into fixed steps that run the clock, slide the queue, fill the pipes
 * and move the water on. The water starts when the clock runs out or the route is complete, and
 * reaching the end wins while a leak loses. What happens is stored as events, in order, until
 * TakeEvents hands them over.
 */
#include "game/minigames/PipeLevel.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace
{
// Rows count downwards, so up is y - 1. The result may lie off the grid; PipeAt answers null for
// such a cell, so callers needn't check first.
TPipeCell Neighbour(TPipeCell cell, TFlowDirection moving)
{
    switch (moving)
    {
    case TFlowDirection::Up:
        return {cell.x, cell.y - 1};
    case TFlowDirection::Down:
        return {cell.x, cell.y + 1};
    case TFlowDirection::Left:
        return {cell.x - 1, cell.y};
    case TFlowDirection::Right:
        return {cell.x + 1, cell.y};
    }
    return cell;
}

bool OnGrid(TPipeCell cell)
{
    return cell.x >= 0 && cell.x < TPipeLevel::MAX_GRID_X && cell.y >= 0 && cell.y < TPipeLevel::MAX_GRID_Y;
}

// Shapes by the characters of a drawn grid row, in shape order.
constexpr char ShapeCharacters[] = "r-7|LJ";
} // namespace

// Shared start of both ways to make a level. A negative time counts as 0. The queue takes its
// numbers from the generator before start and end rows are drawn, so changing this order changes
// the level a seed gives.
TPipeLevel::TPipeLevel(TRandom& random, int clockSeconds, TEmptyGrid)
    : random(&random), clockMs(std::max(0, clockSeconds) * 1000)
{
    for (int& shape : queue)
        shape = RandomShape();
}

TPipeLevel::TPipeLevel(TRandom& random, int clockSeconds) : TPipeLevel(random, clockSeconds, TEmptyGrid{})
{
    const int startRow = random.Int(0, MAX_GRID_Y - 1);
    int endRow = random.Int(0, MAX_GRID_Y - 1);
    // Draws again until the rows differ, which needs a grid of at least two rows to come to an
    // end.
    while (endRow == startRow)
        endRow = random.Int(0, MAX_GRID_Y - 1);
    startCell = {0, startRow};
    endCell = {MAX_GRID_X - 1, endRow};
    TPipe& start = grid[startCell.x][startCell.y].emplace(CreatePipe(TPipe::LEFT_RIGHT, startCell.x, startCell.y));
    start.startPipe = 1;
    TPipe& end = grid[endCell.x][endCell.y].emplace(CreatePipe(TPipe::LEFT_RIGHT, endCell.x, endCell.y));
    end.endPipe = 1;
    flowCell = startCell;
}

// Builds a level from drawn rows, where S and E mark the start and end and both become left-right
// pipes. "S-7" gives the start, a straight pipe and a bend from left to bottom. If a mark occurs
// twice, the last one read sets the cell.
TPipeLevel TPipeLevel::FromRows(const std::vector<std::string>& rows, TRandom& random, int clockSeconds)
{
    TPipeLevel level(random, clockSeconds, TEmptyGrid{});
    // Rows and cells beyond the grid are left out; unknown marks are empty cells.
    const int height = std::min(static_cast<int>(rows.size()), MAX_GRID_Y);
    for (int y = 0; y < height; ++y)
    {
        const int width = std::min(static_cast<int>(rows[y].size()), MAX_GRID_X);
        for (int x = 0; x < width; ++x)
        {
            const char mark = rows[y][x];
            // The search covers only the six shape characters and not the closing zero of the
            // text, so the found position is a valid shape number.
            const char* found = std::find(ShapeCharacters, ShapeCharacters + TPipe::SHAPE_COUNT, mark);
            const bool isEnd = mark == 'S' || mark == 'E';
            if (!isEnd && found == ShapeCharacters + TPipe::SHAPE_COUNT)
                continue;
            TPipe& pipe = level.grid[x][y].emplace(
                CreatePipe(isEnd ? TPipe::LEFT_RIGHT : static_cast<int>(found - ShapeCharacters), x, y));
            if (mark == 'S')
            {
                pipe.startPipe = 1;
                level.startCell = {x, y};
            }
            if (mark == 'E')
            {
                pipe.endPipe = 1;
                level.endCell = {x, y};
            }
        }
    }
    level.flowCell = level.startCell;
    return level;
}

std::optional<TPipeCell> TPipeLevel::CellAt(float x, float y)
{
    const float width = static_cast<float>(MAX_GRID_X * TILE_SIZE);
    const float height = static_cast<float>(MAX_GRID_Y * TILE_SIZE);
    // Points on the outer edges count as outside. Written as a negated test, it also turns away
    // NaN, for which every comparison is false.
    if (!(x > 0 && x < width && y > 0 && y < height))
        return std::nullopt;
    const int column = static_cast<int>(std::floor(x / TILE_SIZE));
    const int row = static_cast<int>(std::floor(y / TILE_SIZE));
    return TPipeCell{std::clamp(column, 0, MAX_GRID_X - 1), std::clamp(row, 0, MAX_GRID_Y - 1)};
}

const TPipe* TPipeLevel::PipeAt(TPipeCell cell) const
{
    if (!OnGrid(cell) || !grid[cell.x][cell.y])
        return nullptr;
    return &*grid[cell.x][cell.y];
}

TPipe* TPipeLevel::CellPipe(TPipeCell cell)
{
    // Casting const away is allowed because this method isn't const, so the grid itself may be
    // changed. It keeps the bounds and empty checks in PipeAt alone.
    return const_cast<TPipe*>(PipeAt(cell));
}

float TPipeLevel::QueueSlide() const
{
    return static_cast<float>(slideMs) / QUEUE_SLIDE_MS;
}

int TPipeLevel::ClockSeconds() const
{
    // Rounds up, so 1001 ms shows 2, 1 ms still shows 1, and 0 shows only when no time is left.
    return (clockMs + 999) / 1000;
}

int TPipeLevel::RandomShape()
{
    return random->Int(0, TPipe::SHAPE_COUNT - 1);
}

// Tells what Place would do without changing anything. Outside building and running water, during
// a queue slide or off the grid, the click is ignored; a start, end, wet or unbreakable pipe
// refuses it.
TPipeVerdict TPipeLevel::CanPlace(TPipeCell cell) const
{
    const bool placing = state == TPipeState::Start || state == TPipeState::Play;
    if (!placing || IsQueueSliding() || !OnGrid(cell))
        return TPipeVerdict::Ignored;
    const TPipe* pipe = PipeAt(cell);
    if (!pipe)
        return TPipeVerdict::Placed;
    if (pipe->startPipe || pipe->endPipe || pipe->waterOn || pipe->unbreakable)
        return TPipeVerdict::Refused;
    return TPipeVerdict::Replaced;
}

TPipeVerdict TPipeLevel::Place(TPipeCell cell)
{
    const TPipeVerdict verdict = CanPlace(cell);
    switch (verdict)
    {
    case TPipeVerdict::Ignored:
        return verdict;
    case TPipeVerdict::Refused:
        Emit(TPipeEventKind::Refused, cell);
        return verdict;
    case TPipeVerdict::Placed:
        Emit(TPipeEventKind::Placed, cell);
        break;
    case TPipeVerdict::Replaced:
        Emit(TPipeEventKind::Replaced, cell);
        // While building a replacement costs time; once the water runs it hurries the water.
        if (state == TPipeState::Start)
            clockMs = std::max(0, clockMs - REPLACE_PENALTY_MS);
        else
            waterSpeed += REPLACE_SPEED_UP;
        break;
    }
    // The shape is taken before AdvanceQueue moves the queue on, and the pipe is in the grid
    // before CheckFullSolution walks it.
    grid[cell.x][cell.y] = CreatePipe(NextShape(), cell.x, cell.y);
    AdvanceQueue();
    CheckFullSolution();
    return verdict;
}

void TPipeLevel::AdvanceQueue()
{
    // Runs from the back so that each shape is copied before it is overwritten: a, b, c becomes
    // new, a, b.
    for (int i = QUEUE_LENGTH - 1; i > 0; --i)
        queue[i] = queue[i - 1];
    queue[0] = RandomShape();
    slideMs = 0;
}

// Time short of a full step is kept for the next call, so the game runs at the same pace at any
// frame rate. With a step of 10 ms, 25 ms would run two steps and keep 5. Negative time counts as
// 0.
void TPipeLevel::Update(int elapsedMs)
{
    pendingMs += std::max(0, elapsedMs);
    while (pendingMs >= TICK_MS)
    {
        pendingMs -= TICK_MS;
        Step();
    }
}

std::vector<TPipeEvent> TPipeLevel::TakeEvents()
{
    std::vector<TPipeEvent> taken;
    // The swap empties the stored list, so each event is handed out once.
    taken.swap(events);
    return taken;
}

// The order matters. Water started by the clock begins to fill in the same step, and a pipe that
// becomes full passes its water on at once. FillPipes runs even after the game is over, so the end
// pipe goes on filling after a win.
void TPipeLevel::Step()
{
    RunClock();
    SlideQueue();
    FillPipes();
    if (!IsOver())
        AdvanceWater();
}

void TPipeLevel::RunClock()
{
    if (state != TPipeState::Start)
        return;
    if (clockMs > 0)
    {
        const int shownBefore = ClockSeconds();
        clockMs = std::max(0, clockMs - TICK_MS);
        // Reports only a change of the shown second: going from 2005 to 1995 ms changes it from 3
        // to 2 and sends one event with the value 2.
        if (ClockSeconds() != shownBefore)
            Emit(TPipeEventKind::ClockTick, startCell, ClockSeconds());
    }
    // Tested on its own and not as an else, so a clock that began at 0 or was emptied by a penalty
    // also ends the building time.
    if (clockMs == 0)
        TimeUp();
}

void TPipeLevel::TimeUp()
{
    Emit(TPipeEventKind::TimeUp, startCell);
    // Play first, so that a route found complete now stays complete and the water starts only once.
    state = TPipeState::Play;
    CheckFullSolution();
    // Does nothing if the check above found the route complete, since the start pipe then holds
    // water already.
    StartTheWater();
}

void TPipeLevel::SlideQueue()
{
    if (IsQueueSliding())
        slideMs = std::min(QUEUE_SLIDE_MS, slideMs + TICK_MS);
}

void TPipeLevel::FillPipes()
{
    for (auto& column : grid)
        for (std::optional<TPipe>& pipe : column)
        {
            if (!pipe || !pipe->waterOn || pipe->waterFull)
                continue;
            // The speed is a distance per step. Anything beyond the tile length is dropped and not
            // carried into the next pipe.
            pipe->waterLength += waterSpeed;
            if (pipe->waterLength >= TILE_SIZE)
            {
                pipe->waterLength = TILE_SIZE;
                pipe->waterFull = 1;
            }
        }
}

// Moves the water by at most one pipe, and only once the pipe at flowCell is full. An edge, an
// empty cell, a wet pipe or a closed side ahead is a leak and loses the game.
void TPipeLevel::AdvanceWater()
{
    const TPipe* current = PipeAt(flowCell);
    if (!current || !current->waterOn || !current->waterFull)
        return;
    const TPipeCell next = Neighbour(flowCell, flowDirection);
    TPipe* pipe = CellPipe(next);
    // A pipe that already holds water is never entered again, so no pipe scores twice.
    if (!pipe || pipe->waterOn || !pipe->OpenTowards(flowDirection))
    {
        TPipeEvent leak;
        leak.kind = TPipeEventKind::Leak;
        // Names the pipe the water runs out of, not the cell ahead, which may be off the grid. The
        // event is built here because Emit takes no direction.
        leak.cell = flowCell;
        leak.direction = flowDirection;
        events.push_back(leak);
        state = TPipeState::Lose;
        return;
    }
    const std::optional<TPipeExit> exit = pipe->ExitFor(flowDirection);
    assert(exit && "a pipe open towards the water has another open side");
    flowCell = next;
    flowDirection = exit->direction;
    SetWater(*pipe, *exit, pipe->endPipe ? END_PIPE_POINTS : PIPE_POINTS);
    // The win comes as the water enters the end pipe, not when that pipe is full. SetWater has run
    // by then, so the points are counted and WaterEnters comes before Won.
    if (flowCell == endCell)
    {
        state = TPipeState::Win;
        Emit(TPipeEventKind::Won, endCell);
    }
}

void TPipeLevel::StartTheWater()
{
    TPipe* start = CellPipe(startCell);
    // Makes a second call harmless: running water is neither restarted nor announced again.
    if (!start || start->waterOn)
        return;
    flowCell = startCell;
    flowDirection = TFlowDirection::Right;
    SetWater(*start, TPipeExit{TFlowDirection::Right, TWaterFlow::LeftToRight}, 0);
}

// Starts a pipe empty, adds its points and reports the entry. The start pipe comes through here
// too, with 0 points.
void TPipeLevel::SetWater(TPipe& pipe, TPipeExit exit, int points)
{
    pipe.waterOn = 1;
    pipe.waterFull = 0;
    pipe.waterLength = 0;
    pipe.waterFlow = exit.waterFlow;
    score += points;
    TPipeEvent enters;
    enters.kind = TPipeEventKind::WaterEnters;
    enters.cell = {pipe.gx, pipe.gy};
    enters.value = points;
    enters.direction = exit.direction;
    enters.waterFlow = exit.waterFlow;
    // Read from the state at the moment of entry, so CheckFullSolution has to set Complete before
    // it starts the water.
    enters.fast = state == TPipeState::Complete ? 1 : 0;
    events.push_back(enters);
}

// Follows the open sides from the start without moving any water, until no pipe takes the flow.
// The route is complete if the last cell reached is the end. Wet pipes don't stop the walk, so it
// also works while the water is running.
void TPipeLevel::CheckFullSolution()
{
    int pipeCount = 0;
    for (const auto& column : grid)
        pipeCount += static_cast<int>(std::count_if(column.begin(), column.end(), [](const auto& p) { return p; }));
    TPipeCell cell = startCell;
    TFlowDirection moving = TFlowDirection::Right;
    // The pipe count bounds the walk, so pipes joined in a ring can't keep it going forever.
    for (int step = 0; step <= pipeCount; ++step)
    {
        const TPipeCell next = Neighbour(cell, moving);
        const TPipe* pipe = PipeAt(next);
        if (!pipe || !pipe->OpenTowards(moving))
            break;
        cell = next;
        if (const std::optional<TPipeExit> exit = pipe->ExitFor(moving))
            moving = exit->direction;
    }
    if (cell != endCell)
        return;
    const TPipe* start = PipeAt(startCell);
    // If building was still going on, the time left is given up. If the water already runs,
    // StartTheWater below changes nothing and only the new speed takes effect.
    if (start && !start->waterOn)
        clockMs = 0;
    state = TPipeState::Complete;
    waterSpeed = FAST_WATER_SPEED;
    Emit(TPipeEventKind::RouteComplete, endCell);
    StartTheWater();
}

// For events that need only a kind, a cell and a value; direction, flow and the fast mark keep
// their defaults.
void TPipeLevel::Emit(TPipeEventKind kind, TPipeCell cell, int value)
{
    TPipeEvent event;
    event.kind = kind;
    event.cell = cell;
    event.value = value;
    events.push_back(event);
}
