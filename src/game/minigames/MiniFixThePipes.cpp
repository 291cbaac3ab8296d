/*
 * Connects the pipe level to the screen: a click becomes a grid cell, the tick becomes whole
 * milliseconds, and the events the level returns become sounds, points, clock updates and sprays
 * of water. The level owns the board and the real countdown, and this class keeps only a clock
 * face and the leftover fraction of a millisecond. Drawing, clicks, particles and automation take
 * the grid's corner from GridX and GridY, so they agree on where a cell lies.
 */
#include "game/minigames/MiniFixThePipes.h"

#include "framework/core/Game.h"
#include "framework/core/StateWriter.h"
#include "framework/widgets/Particle.h"
#include "framework/widgets/ParticleList.h"

#include <string>

namespace
{
constexpr float Tile = static_cast<float>(TPipeLevel::TILE_SIZE);

const char* StateName(TPipeState state)
{
    switch (state)
    {
    case TPipeState::Start: return "START";
    case TPipeState::Win: return "WIN";
    case TPipeState::Lose: return "LOSE";
    case TPipeState::Complete: return "COMPLETE";
    case TPipeState::Play: return "PLAY";
    }
    return "?";
}

// The marks of a drawn grid row: shapes 0 to 5, the start and end pipe, an empty cell.
constexpr char ShapeMarks[] = "r-7|LJ";

// The order of the tests matters: the start and end pipes have marks of their own, so their shape
// is looked at by nobody here. For the rest the shape is the index, so 0 gives r and 3 gives |,
// and it must stay within 0 to 5.
char CellMark(const TPipe* pipe)
{
    if (!pipe)
        return '.';
    if (pipe->startPipe)
        return 'S';
    if (pipe->endPipe)
        return 'E';
    return ShapeMarks[pipe->shape];
}

std::string CellId(int x, int y)
{
    return "cell_" + std::to_string(x) + "_" + std::to_string(y);
}

// Where the drops of a leak fly, by the way the water was leaving.
struct TSpray
{
    float minDx, maxDx, minDy, maxDy;
};

// Screen y grows downwards, so water leaving upwards gets a dy from -3 to -1. The speed along the
// flow never changes sign, while the speed across it spreads evenly from -2 to 2.
TSpray SprayFor(TFlowDirection direction)
{
    switch (direction)
    {
    case TFlowDirection::Up: return {-2, 2, -3, -1};
    case TFlowDirection::Right: return {1, 3, -2, 2};
    case TFlowDirection::Left: return {-3, -1, -2, 2};
    case TFlowDirection::Down: return {-2, 2, 1, 3};
    }
    // A value outside the four directions sprays to all sides.
    return {-2, 2, -2, 2};
}
} // namespace

TMiniFixThePipes::TMiniFixThePipes() : TMiniGameScreen(TMiniGameKind::Pipes)
{
    name = "pipes";
}

TMiniFixThePipes::~TMiniFixThePipes() = default;

void TMiniFixThePipes::Load()
{
    TMiniGameScreen::Load();
    for (const char* picture : {"water", "particle10", "particle50"})
        Picture(picture);
    view.Load([this](const std::string& pictureName) { return Picture(pictureName); });
    showKey = 69; // E
    tutorialNumber = 23;
}

// Worked out from the current screen width at each call and never stored, so the grid follows a
// change of screen size.
float TMiniFixThePipes::GridX() const
{
    return TPipesView::GridX(Game->ScreenWidth);
}

float TMiniFixThePipes::GridY() const
{
    return TPipesView::GridY(Game->ScreenHeight);
}

void TMiniFixThePipes::MiniGameInit()
{
    // A given seed is used as it is; a drawn one gets its lowest bit set, so it can't be 0. The
    // seed is then cleared and serves a single game.
    random.Seed(seed != 0 ? seed : Game->Random.Next() | 1u);
    seed = 0;
    // The level is built from the generator just seeded, so the seeding has to come first.
    level = std::make_unique<TPipeLevel>(random, StartSeconds());
    carriedMs = 0;
    finished = 0;
    // Only the face is wanted here; the tick sound that comes back is ignored.
    ShowSeconds(level->ClockSeconds());
    HeaderLoad("text/HeaderMiniGamePipes", static_cast<float>(Game->ScreenWidth) / 2, 90, 1);
}

// For 30 seconds it builds a clock of 31 and counts it down by one, leaving 30 on show together
// with the tick for 30.
TClockTick TMiniFixThePipes::ShowSeconds(int seconds)
{
    // A clock one second ahead, counted down once: it then shows the rules' value with its hand and warning,
    // and says which tick that second plays.
    clock = TMiniGameClock::CreateMiniGameClock(seconds + 1, NowMs());
    return clock.Manage(NowMs() + 1000);
}

// Moves the pointer from screen to grid coordinates, with the grid's corner at 0, 0. The result is
// empty when there is no cell there. Clicks and drawing both use it, so the cell marked under the
// pointer is the one a click takes.
std::optional<TPipeCell> TMiniFixThePipes::PointerCell() const
{
    return TPipeLevel::CellAt(PointerX() - GridX(), PointerY() - GridY());
}

void TMiniFixThePipes::MiniGameLogic()
{
    if (!level || finished)
        return;
    // The click first, then the time: a pipe dropped in the last moment still counts.
    if (PointerHit())
        if (const std::optional<TPipeCell> cell = PointerCell())
            level->Place(*cell);
    // Place's own result is not used; its sound comes from the events taken below, after the time
    // has moved on.
    level->Update(TickMilliseconds());
    for (const TPipeEvent& event : level->TakeEvents())
        Apply(event);
    // The end is offered every tick until the frame takes it (never during a banner).
    if (level->IsOver() && EndMiniGame(level->State() == TPipeState::Win ? 1 : 0))
        finished = 1;
}

// Turns one event into sound and effects. It reads the level after the whole update, so values
// that belong to the moment of the event, such as seconds and points, come from the event itself.
void TMiniFixThePipes::Apply(const TPipeEvent& event)
{
    switch (event.kind)
    {
    case TPipeEventKind::Placed: Sound("thud"); break;
    case TPipeEventKind::Replaced: Sound("unlock"); break;
    case TPipeEventKind::Refused: Sound("wrongmatch"); break;
    case TPipeEventKind::ClockTick: ClockSound(ShowSeconds(event.value)); break;
    case TPipeEventKind::TimeUp: Sound("kitchenbell"); break;
    case TPipeEventKind::RouteComplete:
        // Brings the face in line with the rules again at this point, without a tick sound.
        ShowSeconds(level->ClockSeconds());
        Sound("water");
        break;
    case TPipeEventKind::WaterEnters:
        Sound(event.fast ? "waterComplete" : "water");
        // Water can enter a cell without earning points, and then no number rises. Otherwise it
        // starts at the cell's centre: cell (2, 1) lies 2.5 tiles right of the grid's corner and
        // 1.5 tiles below it.
        if (event.value > 0)
            AddScoreParticle(GridX() + Tile * static_cast<float>(event.cell.x) + Tile / 2,
                             GridY() + Tile * static_cast<float>(event.cell.y) + Tile / 2, event.value);
        break;
    case TPipeEventKind::Leak: Leak(event); break;
    case TPipeEventKind::Won: Sound("tada"); break;
    }
}

// Plays the splash before looking for the picture, so a leak is still heard when there is nothing
// to draw.
void TMiniFixThePipes::Leak(const TPipeEvent& event)
{
    Sound("water_splash");
    const TGameImageRef drop = Picture("water");
    if (!drop)
        return;
    // The middle of the side the water runs out of.
    float x = GridX() + Tile * static_cast<float>(event.cell.x) + Tile / 2;
    float y = GridY() + Tile * static_cast<float>(event.cell.y) + Tile / 2;
    switch (event.direction)
    {
    case TFlowDirection::Up: y -= Tile / 2; break;
    case TFlowDirection::Down: y += Tile / 2; break;
    case TFlowDirection::Left: x -= Tile / 2; break;
    case TFlowDirection::Right: x += Tile / 2; break;
    }
    const TSpray spray = SprayFor(event.direction);
    // The drops draw from the game's runtime generator, not from the level's, so their number
    // can't shift the sequence that a seeded game depends on.
    TRandom& effects = Game->RuntimeRandom;
    for (int i = 0; i < ParticleAmount(LEAK_DROPS); ++i)
    {
        // Each value is drawn in its own statement because the order in which call arguments are
        // evaluated is not fixed in C++.
        const float dx = effects.Float(spray.minDx, spray.maxDx);
        const float dy = effects.Float(spray.minDy, spray.maxDy);
        const float scale = effects.Float(0.3f, 1.0f);
        AddParticle(TParticle::CreateSpecial(drop, x, y, dx, dy, 0.024f, 2500, 0, 1, 1, scale, 0, 0, 0, ""));
    }
}

// Passes on whole milliseconds and keeps the rest: 4.5 ms per tick gives 4, then 5. A second call
// in the same tick would add the time twice.
int TMiniFixThePipes::TickMilliseconds()
{
    carriedMs += Delta() * 1000.0f / static_cast<float>(Game->CalcAnimLength(1000));
    const int whole = static_cast<int>(carriedMs);
    carriedMs -= static_cast<float>(whole);
    return whole;
}

// Null until the first game starts, then the address of a member that keeps its place when
// ShowSeconds replaces its value.
const TMiniGameClock* TMiniFixThePipes::GameClock() const
{
    return level ? &clock : nullptr;
}

void TMiniFixThePipes::MiniGameDraw()
{
    if (!level)
        return;
    view.Draw(*level, GridX(), GridY(), GetMiniGameAlpha(1), PointerCell());
}

// ---- automation ----

void TMiniFixThePipes::DescribeGame(TStateWriter& game) const
{
    if (!level)
        return;
    game.Add("state", StateName(level->State()));
    game.Add("clockSeconds", level->ClockSeconds());
    game.Add("score", level->Score());
    game.Add("gridX", static_cast<int>(GridX()));
    game.Add("gridY", static_cast<int>(GridY()));
    game.Add("tile", TPipeLevel::TILE_SIZE);
    std::vector<std::string> rows;
    std::vector<std::string> water;
    // Rows are the outer loop, so each string reads from left to right and the strings run from
    // top to bottom, as on screen.
    for (int y = 0; y < TPipeLevel::MAX_GRID_Y; ++y)
    {
        std::string row;
        for (int x = 0; x < TPipeLevel::MAX_GRID_X; ++x)
        {
            const TPipe* pipe = level->PipeAt({x, y});
            row += CellMark(pipe);
            // The water list is kept apart from the grid because a cell's mark shows its shape and
            // not whether it is wet.
            if (pipe && pipe->waterOn)
                water.push_back(TStateWriter::Quote(CellId(x, y)));
        }
        rows.push_back(TStateWriter::Quote(row));
    }
    game.AddArray("grid", rows);
    game.AddArray("water", water);
    std::vector<std::string> queue;
    for (int i = 0; i < TPipeLevel::QUEUE_LENGTH; ++i)
    {
        TStateWriter entry;
        // The queue stores shape numbers, so the marks match those of the grid rows.
        entry.Add("shape", std::string(1, ShapeMarks[level->Queue()[static_cast<size_t>(i)]]));
        entry.Add("x", static_cast<int>(TPipesView::QueueX(GridX())));
        entry.Add("y", static_cast<int>(TPipesView::QueueY(i)));
        queue.push_back(entry.Json());
    }
    game.AddArray("queue", queue);
    game.AddBool("queueSliding", level->IsQueueSliding());
    game.Add("waterCell", CellId(level->WaterCell().x, level->WaterCell().y));
}

// Each grid cell as "cell_<column>_<row>", enabled while a click there would place or replace a pipe.
void TMiniFixThePipes::ListGameButtons(std::vector<TButtonSpot>& buttons) const
{
    if (!level)
        return;
    for (int y = 0; y < TPipeLevel::MAX_GRID_Y; ++y)
        for (int x = 0; x < TPipeLevel::MAX_GRID_X; ++x)
        {
            TButtonSpot spot;
            spot.id = CellId(x, y);
            spot.caption = std::string(1, CellMark(level->PipeAt({x, y})));
            spot.x = GridX() + Tile * static_cast<float>(x);
            spot.y = GridY() + Tile * static_cast<float>(y);
            spot.w = TPipeLevel::TILE_SIZE;
            spot.h = TPipeLevel::TILE_SIZE;
            // CanPlace asks the rules without changing the board, so listing the cells has no
            // effect on play. A refused cell is still listed, but disabled.
            const TPipeVerdict verdict = level->CanPlace({x, y});
            spot.enabled = verdict == TPipeVerdict::Placed || verdict == TPipeVerdict::Replaced;
            buttons.push_back(spot);
        }
}
