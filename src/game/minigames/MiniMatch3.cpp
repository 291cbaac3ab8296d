/*
 * Runs one match-3 game as an overlay on the mini-game screen. MiniGameInit seeds the generator
 * and builds a new level, which holds the rules and the board. On each tick MiniGameLogic passes
 * the pointer and the time to that level, plays back the events it returns through Apply, pays the
 * points and then offers the outcome. The drawing and automation methods only read the level, so
 * they do nothing until the first game has been set up. The finished flag stops the logic once the
 * end has been accepted, while the last board can still be drawn.
 */
#include "game/minigames/MiniMatch3.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/StateWriter.h"
#include "framework/resources/TextRenderer.h"
#include "framework/widgets/Particle.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int Tile = TMatch3Level::TILE_SIZE;
// Taken from the column count but used for the height too, so the centring, grid lines and border
// all rely on the board being square.
constexpr int BoardSize = Tile * TMatch3Board::MAX_GRID_X;

const char* StateName(TMatch3State state)
{
    switch (state)
    {
    case TMatch3State::INIT_GEMS: return "INIT_GEMS";
    case TMatch3State::REMOVE_GEMS: return "REMOVE_GEMS";
    case TMatch3State::GEMS_SWAPPING: return "GEMS_SWAPPING";
    case TMatch3State::WAITING: return "WAITING";
    case TMatch3State::CLICKED: return "CLICKED";
    case TMatch3State::GEM_CLICKED: return "GEM_CLICKED";
    case TMatch3State::GEMS_FADING: return "GEMS_FADING";
    case TMatch3State::GEMS_FALLING: return "GEMS_FALLING";
    case TMatch3State::GEMS_SWAPPING_FALSE_1: return "GEMS_SWAPPING_FALSE_1";
    case TMatch3State::GEMS_SWAPPING_FALSE_2: return "GEMS_SWAPPING_FALSE_2";
    case TMatch3State::UNCLICKED_GEM: return "UNCLICKED_GEM";
    case TMatch3State::CLEAR_BOARD: return "CLEAR_BOARD";
    case TMatch3State::SHOW_HINT: return "SHOW_HINT";
    }
    // Reached only by a value outside the enum. With no default label above, a compiler can warn
    // when a new state has no name here.
    return "?";
}

// The result is finished JSON, so DescribeGame must add it with AddRaw; adding it as a string
// would turn the object into quoted text.
std::string CoordJson(const TMatch3Coord& coord)
{
    TStateWriter cell;
    cell.Add("x", coord.x);
    cell.Add("y", coord.y);
    return cell.Json();
}
} // namespace

TMiniMatch3::TMiniMatch3() : TMiniGameScreen(TMiniGameKind::Match3)
{
    name = "match3";
}

TMiniMatch3::~TMiniMatch3() = default;

void TMiniMatch3::Load()
{
    TMiniGameScreen::Load();
    // Kinds run from 1 to the maximum inclusive. DrawLolly takes 0 as a cell with nothing to draw,
    // so there is no picture for it.
    for (int kind = 1; kind <= TMatch3Board::maxTypesOfLollies; ++kind)
        Picture(TMatch3Board::KindImage(kind));
    for (const char* picture : {"match3border", "nomoremoves", "tick", "cross_particle", "particle10", "particle50"})
        Picture(picture);
    showKey = 81; // Q
    tutorialNumber = 22;
}

// Replaces any earlier level, so pointers got from Level() or GameClock() before this call must
// not be used after it.
void TMiniMatch3::MiniGameInit()
{
    // The | binds tighter than the ?:, so only the drawn number gets its lowest bit set: 6 becomes
    // 7 and 0 becomes 1, never zero. A seed given through SetSeed is used unchanged. Seeding comes
    // before the level is built so that the deal follows from the seed.
    random.Seed(seed != 0 ? seed : Game->Random.Next() | 1u);
    // A given seed serves one game only; without another SetSeed call the next game draws its own.
    seed = 0;
    TMatch3Setup setup;
    setup.offsetX = Game->ScreenWidth / 2 - BoardSize / 2;
    // The top edge lies 160 above the middle of the screen, whatever the board size: a height of
    // 768 gives 384 - 160 = 224.
    setup.offsetY = Game->ScreenHeight / 2 - 160;
    setup.seconds = StartSeconds();
    setup.nowMs = NowMs();
    setup.hintDelayTicks = Game->CalcAnimLength(6000);
    level = std::make_unique<TMatch3Level>(random, setup);
    finished = 0;
    HeaderLoad("text/HeaderMiniGameMatch3", static_cast<float>(Game->ScreenWidth) / 2, 90, 1);
}

void TMiniMatch3::MiniGameLogic()
{
    if (!level || finished)
        return;
    TMatch3Pointer pointer;
    pointer.x = PointerX();
    pointer.y = PointerY();
    pointer.hit = PointerHit();
    pointer.down = PointerDown();
    for (const TMatch3Event& event : level->Logic(Delta(), NowMs(), pointer))
        Apply(event);
    // Points made in this tick are handed over before the end is offered. Once finished is set, no
    // later tick would get here to pay them.
    PayAwards(level->Points());
    // The rules keep the end due until the frame takes it; a refused end is offered again next tick.
    if (OfferEnd(level->Outcome()))
    {
        level->EndAccepted();
        finished = 1;
    }
}

// Turns one reported event into its sound or picture. It changes nothing in the level, so the
// rules don't depend on what is heard or shown.
void TMiniMatch3::Apply(const TMatch3Event& event)
{
    switch (event.kind)
    {
    case TMatch3EventKind::ButtonClick: Sound("buttonclick"); break;
    case TMatch3EventKind::Slide: Sound("slide"); break;
    case TMatch3EventKind::WrongMatch: Sound("wrongmatch"); break;
    case TMatch3EventKind::Thud: Sound("thud"); break;
    case TMatch3EventKind::CoinCollected: Sound("coin-collected"); break;
    // These two events are shown without a sound. A cleared sweet gets a cross at a quarter scale;
    // a step towards a required kind gets one at full scale that turns the other way, fades over a
    // longer time and grows faster.
    case TMatch3EventKind::SweetCleared: Cross(event.x, event.y, 500, -1, 0.25f, 0.06f); break;
    case TMatch3EventKind::RequiredAdvanced: Cross(event.x, event.y, 600, 1, 1.0f, 0.1f); break;
    case TMatch3EventKind::Match: Sound("correctMatch"); break;
    case TMatch3EventKind::Hint: Sound("magic1"); break;
    case TMatch3EventKind::NoMoreMoves:
        Sound("achievement");
        NoMoreMovesBanner();
        break;
    case TMatch3EventKind::ClockTick: ClockSound(event.tick); break;
    }
}

void TMiniMatch3::Cross(float x, float y, float fadeMs, float rotationSpeed, float scale, float scaleSpeed)
{
    if (const TGameImageRef image = Picture("cross_particle"))
        AddParticle(TParticle::CreateSpecial(image, x, y, 0, 0, 0, fadeMs, 1, 1, rotationSpeed, scale, scaleSpeed, 0, 0,
                                             ""));
}

// Puts the banner in the middle of the screen at half scale, growing slowly. The fade argument
// that Cross fills with a time is 0 here, because SetFade gives this particle its three fade times
// instead.
void TMiniMatch3::NoMoreMovesBanner()
{
    const TGameImageRef image = Picture("nomoremoves");
    if (!image)
        return;
    auto banner = TParticle::CreateSpecial(image, static_cast<float>(Game->ScreenWidth) / 2,
                                           static_cast<float>(Game->ScreenHeight) / 2, 0, 0, 0, 0, 0, 0, 0, 0.5f,
                                           0.002f, 0, 0, "");
    banner->SetFade(250, 500, 250);
    AddParticle(banner);
}

const TMiniGameClock* TMiniMatch3::GameClock() const
{
    // Null until the first game is set up, so callers have to check it.
    return level ? &level->Clock() : nullptr;
}

// ---- drawing ----

void TMiniMatch3::MiniGameDraw()
{
    if (!level)
        return;
    // Order gives the layers: the cells and the border lie at the bottom, the sweets over them and
    // the list of required kinds on top.
    DrawGrid();
    DrawLollies();
    DrawRequired();
}

void TMiniMatch3::DrawGrid() const
{
    const float left = static_cast<float>(level->OffsetX());
    const float top = static_cast<float>(level->OffsetY());
    SetMiniGameAlpha(0.65f);
    SetColor(50, 50, 100);
    for (int x = 0; x < TMatch3Board::MAX_GRID_X; ++x)
        for (int y = 0; y < TMatch3Board::MAX_GRID_Y; ++y)
            DrawRectAt(left + static_cast<float>(x * Tile), top + static_cast<float>(y * Tile), Tile, Tile);
    // Lighter lines between the cells.
    SetColor(92, 92, 150);
    // The loop includes the last index because n cells need n + 1 lines to close both outer edges.
    // One pass draws a vertical and a horizontal line.
    for (int i = 0; i <= TMatch3Board::MAX_GRID_X; ++i)
    {
        const float at = static_cast<float>(i * Tile);
        DrawLineAt(left + at, top, left + at, top + BoardSize);
        DrawLineAt(left, top + at, left + BoardSize, top + at);
    }
    // The selected cell glows.
    const TMatch3Coord selected = level->Selected();
    // A negative x means that no cell is selected. The state is checked as well, so a cell still
    // stored as selected doesn't glow while sweets swap or fall.
    if (selected.x >= 0 && level->State() == TMatch3State::GEM_CLICKED)
    {
        SetColor(255, 236, 170);
        SetMiniGameAlpha(0.45f);
        DrawRectAt(left + static_cast<float>(selected.x * Tile), top + static_cast<float>(selected.y * Tile), Tile,
                   Tile);
    }
    // White and full alpha are put back first, so the colour and alpha of the cells or the glow
    // don't carry over to the border picture.
    SetColor(255, 255, 255);
    SetMiniGameAlpha(1);
    if (const TGameImageRef border = Picture("match3border"))
        border->Draw(left + BoardSize / 2.0f, top + BoardSize / 2.0f, 0);
    ResetDrawState();
}

void TMiniMatch3::DrawLollies() const
{
    for (int x = 0; x < TMatch3Board::MAX_GRID_X; ++x)
        for (int y = 0; y < TMatch3Board::MAX_GRID_Y; ++y)
            DrawLolly(x, y);
    ResetDrawState();
}

void TMiniMatch3::DrawLolly(int x, int y) const
{
    const int typ = level->Board().Cell(x, y).typ;
    const TGameImageRef image = typ > 0 ? Picture(TMatch3Board::KindImage(typ)) : nullptr;
    if (!image)
        return;
    // The place comes from the level's pose and not from x and y, so a sweet on the move is drawn
    // between cells. The pose gives the top left corner; half a tile is added because the picture
    // is drawn around its centre.
    const TLollyPose pose = level->Pose(x, y);
    // The lower alpha wins, so a sweet is never more solid than the overlay: a pose of 0.8 with
    // the overlay at 0.3 is drawn at 0.3.
    SetAlpha(std::min(pose.alpha, GetMiniGameAlpha(1)));
    SetScale(pose.scale, pose.scale);
    SetRotation(static_cast<float>(pose.angle));
    image->Draw(pose.x + Tile / 2.0f, pose.y + Tile / 2.0f, 0);
    // Put back after every sweet, so that its scale, turn and alpha don't reach the next thing
    // drawn.
    SetScale(1, 1);
    SetRotation(0);
    SetAlpha(1);
}

void TMiniMatch3::DrawRequired() const
{
    SetMiniGameAlpha(1);
    for (const TRequiredLolly& required : level->Required())
    {
        if (const TGameImageRef image = Picture(TMatch3Board::KindImage(required.typ)))
            image->Draw(required.rx, required.ry, 0);
        // A kind that is fully collected stays in the list, with a tick in place of its count.
        if (required.amount == 0)
        {
            SetColor(255, 255, 255);
            if (const TGameImageRef tick = Picture("tick"))
                tick->Draw(required.rx + 56, required.ry + 10, 0);
            continue;
        }
        const std::string text = "x " + std::to_string(required.amount);
        // The black copy, 2 to the right and 2 down, goes first so that the white text covers it
        // and it reads as a shadow. Ending on white also leaves the next picture in the loop
        // untinted.
        SetColor(0, 0, 0);
        DrawTextAt(text, required.rx + 42, required.ry + 2);
        SetColor(255, 255, 255);
        DrawTextAt(text, required.rx + 40, required.ry);
    }
    ResetDrawState();
}

// ---- automation ----

void TMiniMatch3::DescribeGame(TStateWriter& game) const
{
    if (!level)
        return;
    game.Add("state", StateName(level->State()));
    std::vector<std::string> rows;
    // AddArray gets its items as ready JSON, as with the cell objects below, so plain row text has
    // to be quoted here.
    for (const std::string& row : level->Board().ToRows())
        rows.push_back(TStateWriter::Quote(row));
    game.AddArray("rows", rows);
    std::vector<std::string> cells;
    for (int y = 0; y < TMatch3Board::MAX_GRID_Y; ++y)
        for (int x = 0; x < TMatch3Board::MAX_GRID_X; ++x)
        {
            TStateWriter cell;
            cell.Add("x", x);
            cell.Add("y", y);
            cell.Add("kind", std::string(1, TMatch3Board::KindLetter(level->Board().Cell(x, y).typ)));
            // The centre of the cell on the screen, a point that a script can click. With an
            // offset of 100 and a tile of 40, column 2 gives 100 + 80 + 20 = 200.
            cell.Add("cx", level->OffsetX() + x * Tile + Tile / 2);
            cell.Add("cy", level->OffsetY() + y * Tile + Tile / 2);
            cells.push_back(cell.Json());
        }
    game.AddArray("cells", cells);
    game.AddRaw("selected", CoordJson(level->Selected()));
    std::vector<std::string> required;
    for (const TRequiredLolly& lolly : level->Required())
    {
        TStateWriter entry;
        entry.Add("kind", std::string(1, TMatch3Board::KindLetter(lolly.typ)));
        entry.Add("amount", lolly.amount);
        required.push_back(entry.Json());
    }
    game.AddArray("required", required);
}

// Lists every cell, empty ones included, as "cell_<column>_<row>": "cell_3_0" is the fourth cell
// of the top row. Here x and y are the top left corner, unlike cx and cy in DescribeGame, which
// are the centre.
void TMiniMatch3::ListGameButtons(std::vector<TButtonSpot>& buttons) const
{
    if (!level)
        return;
    for (int y = 0; y < TMatch3Board::MAX_GRID_Y; ++y)
        for (int x = 0; x < TMatch3Board::MAX_GRID_X; ++x)
        {
            TButtonSpot spot;
            spot.id = "cell_" + std::to_string(x) + "_" + std::to_string(y);
            spot.caption = std::string(1, TMatch3Board::KindLetter(level->Board().Cell(x, y).typ));
            spot.x = static_cast<float>(level->OffsetX() + x * Tile);
            spot.y = static_cast<float>(level->OffsetY() + y * Tile);
            spot.w = Tile;
            spot.h = Tile;
            buttons.push_back(spot);
        }
}
