#pragma once

#include "framework/core/Random.h"
#include "game/minigames/Pipe.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The rules of fix the pipes: the 5 x 4 grid with its start and end pipe, the queue of four pipes, the building
// clock and the water that follows the route. It holds no images, sounds or timers of the application: the pipes
// screen passes in the milliseconds that went by and the player's clicks, draws the values and plays the events.

enum class TPipeState
{
    Start = 1,    // building while the clock runs
    Win = 2,      // the water entered the end pipe
    Lose = 3,     // the water leaked
    Complete = 4, // a whole route exists: the water runs fast and nothing more is placed
    Play = 5      // the clock ran out and the water runs; dry cells still take pipes
};

struct TPipeCell
{
    int x = 0;
    int y = 0;
    bool operator==(const TPipeCell&) const = default;
};

// What a click on a cell does.
enum class TPipeVerdict
{
    Ignored,  // no placing now: the queue slides, the route is complete or the game is over
    Refused,  // the start or end pipe, a pipe holding water or an unbreakable one
    Placed,   // an empty cell took the next pipe
    Replaced  // a dry pipe was swapped for the next pipe
};

enum class TPipeEventKind
{
    Placed,        // cell
    Replaced,      // cell
    Refused,       // cell
    ClockTick,     // value: the seconds now shown
    TimeUp,        // the building clock reached zero
    RouteComplete, // a whole route from start to end exists
    WaterEnters,   // cell, waterFlow; value: points; fast: the route was complete
    Leak,          // cell the water leaves through the open side facing direction
    Won            // cell of the end pipe
};

struct TPipeEvent
{
    TPipeEventKind kind = TPipeEventKind::Placed;
    TPipeCell cell;
    int value = 0;
    TFlowDirection direction = TFlowDirection::Right;
    TWaterFlow waterFlow = TWaterFlow::LeftToRight;
    int fast = 0;
};

class TPipeLevel
{
public:
    static constexpr int TILE_SIZE = 96;
    static constexpr int MAX_GRID_X = 5;
    static constexpr int MAX_GRID_Y = 4;
    static constexpr int QUEUE_LENGTH = 4;
    static constexpr int TICK_MS = 5;          // the water and the queue move in steps of this many milliseconds
    static constexpr int QUEUE_SLIDE_MS = 250; // a placed pipe's queue slides down one place in this time
    static constexpr float START_WATER_SPEED = 0.1f; // design pixels per step
    static constexpr float FAST_WATER_SPEED = 1.5f;
    static constexpr float REPLACE_SPEED_UP = 0.02f;
    static constexpr int REPLACE_PENALTY_MS = 1000;
    static constexpr int PIPE_POINTS = 10;
    static constexpr int END_PIPE_POINTS = 50;

    // A fresh game: four queued pipes, then a start pipe on the left edge and an end pipe on the right edge of
    // another row, all drawn from random; the clock holds clockSeconds. The generator must outlive the level.
    TPipeLevel(TRandom& random, int clockSeconds);
    // A game on a drawn grid, for tests and demonstrations: one text row per grid row, "." an empty cell, "S" the
    // start and "E" the end pipe (both left-right), "r" "-" "7" "|" "L" "J" the shapes 0 to 5, anything else an
    // empty cell. The queue is random.
    static TPipeLevel FromRows(const std::vector<std::string>& rows, TRandom& random, int clockSeconds);

    // The cell under a point given in design pixels from the grid's top-left corner (pointer minus grid corner, both
    // in the same design coordinates); none unless the point lies strictly inside the grid, else always on it.
    static std::optional<TPipeCell> CellAt(float x, float y);

    TPipeVerdict CanPlace(TPipeCell cell) const;
    // Puts the next queued pipe on the cell when allowed, and reports what happened.
    TPipeVerdict Place(TPipeCell cell);
    // Runs the clock, the queue slide and the water for this many milliseconds.
    void Update(int elapsedMs);
    // The events since the last call, oldest first.
    std::vector<TPipeEvent> TakeEvents();

    TPipeState State() const { return state; }
    bool IsOver() const { return state == TPipeState::Win || state == TPipeState::Lose; }
    // None for an empty cell or a cell off the grid.
    const TPipe* PipeAt(TPipeCell cell) const;
    // Shapes of the queued pipes, top first; the last is the one placed next.
    const std::array<int, QUEUE_LENGTH>& Queue() const { return queue; }
    int NextShape() const { return queue[QUEUE_LENGTH - 1]; }
    // 0 when a pipe has just been placed, rising to 1 when the queue is at rest again.
    float QueueSlide() const;
    bool IsQueueSliding() const { return slideMs < QUEUE_SLIDE_MS; }
    TPipeCell StartCell() const { return startCell; }
    TPipeCell EndCell() const { return endCell; }
    TPipeCell WaterCell() const { return flowCell; }
    TFlowDirection WaterDirection() const { return flowDirection; }
    float WaterSpeed() const { return waterSpeed; }
    int ClockMs() const { return clockMs; }
    // The seconds the clock shows: a started second counts whole.
    int ClockSeconds() const;
    int Score() const { return score; }

private:
    struct TEmptyGrid
    {
    };
    TPipeLevel(TRandom& random, int clockSeconds, TEmptyGrid);

    TPipe* CellPipe(TPipeCell cell);
    int RandomShape();
    void Step();
    void RunClock();
    void TimeUp();
    void SlideQueue();
    void FillPipes();
    void AdvanceWater();
    void AdvanceQueue();
    void StartTheWater();
    void CheckFullSolution();
    void SetWater(TPipe& pipe, TPipeExit exit, int points);
    void Emit(TPipeEventKind kind, TPipeCell cell, int value = 0);

    TRandom* random;
    std::array<std::array<std::optional<TPipe>, MAX_GRID_Y>, MAX_GRID_X> grid;
    std::array<int, QUEUE_LENGTH> queue{};
    TPipeCell startCell;
    TPipeCell endCell;
    TPipeCell flowCell;
    TFlowDirection flowDirection = TFlowDirection::Right;
    TPipeState state = TPipeState::Start;
    float waterSpeed = START_WATER_SPEED;
    int clockMs = 0;
    int pendingMs = 0; // milliseconds not yet run as a whole step
    int slideMs = QUEUE_SLIDE_MS;
    int score = 0;
    std::vector<TPipeEvent> events;
};
