/*
 * Paints one frame of the pipe puzzle, reading the level and changing nothing in it. Draw goes
 * from back to front: grid tiles, queue, highlighted cell, then each pipe with its water on top.
 * Load has to run first, because a picture that is still null drops its layer, while the water
 * bands need no picture. Colour and alpha are drawing state shared by the helpers, so a helper
 * that tints puts white back and Draw resets the state at the end.
 */
#include "game/minigames/PipesView.h"

#include "framework/core/Drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr float Tile = static_cast<float>(TPipeLevel::TILE_SIZE);
constexpr float Half = Tile / 2;

struct TPoint
{
    float x;
    float y;
};

// The middle of each side of a cell, from its top-left corner.
constexpr TPoint Left{0, Half};
constexpr TPoint Right{Tile, Half};
constexpr TPoint Top{Half, 0};
constexpr TPoint Bottom{Half, Tile};

struct TCrossing
{
    TPoint entry;
    TPoint exit;
};

// By TWaterFlow: the side the water enters and the side it leaves; it always runs through the centre.
constexpr std::array<TCrossing, 12> Crossings = {{
    {Left, Right},
    {Right, Left},
    {Top, Bottom},
    {Bottom, Top},
    {Bottom, Right},
    {Bottom, Left},
    {Top, Right},
    {Top, Left},
    {Left, Top},
    {Left, Bottom},
    {Right, Top},
    {Right, Bottom},
}};

// Eases 0 to 1 with a flat start and end: 0.25 gives about 0.16 and 0.5 gives 0.5. It does not
// clamp, so t must already lie in 0..1.
float SmoothStep(float t)
{
    return t * t * (3 - 2 * t);
}

// A band WATER_BAND wide along the straight piece from a towards b, length pixels long.
void DrawBand(float x, float y, TPoint a, TPoint b, float length)
{
    // The exit half arrives with a negative length until the water passes the centre: 30 pixels of
    // water give 30 - 48 = -18, and nothing is drawn.
    if (length <= 0)
        return;
    const float band = TPipesView::WATER_BAND;
    // Pieces run straight along one axis, so one of dx and dy is 0. From Right (96, 48) to the
    // centre, dx is -1, and a length of 20 ends at x 76.
    const float dx = b.x > a.x ? 1.0f : (b.x < a.x ? -1.0f : 0.0f);
    const float dy = b.y > a.y ? 1.0f : (b.y < a.y ? -1.0f : 0.0f);
    const float endX = a.x + dx * length;
    const float endY = a.y + dy * length;
    // Water running left or up ends at the smaller coordinate, so min finds the rectangle's corner
    // and abs keeps its size positive.
    if (dy == 0)
        DrawRectAt(x + std::min(a.x, endX), y + a.y - band / 2, std::abs(endX - a.x), band);
    else
        DrawRectAt(x + a.x - band / 2, y + std::min(a.y, endY), band, std::abs(endY - a.y));
}
} // namespace

void TPipesView::Load(const std::function<TGameImageRef(const std::string&)>& picture)
{
    pipeImage = picture("pipes");
    gridImage = picture("pipegrid");
    gridMouseImage = picture("pipegridmouse");
    arrowImage = picture("arrowpointer");
}

void TPipesView::Draw(const TPipeLevel& level, float ox, float oy, float alpha,
                      std::optional<TPipeCell> pointerCell) const
{
    DrawGrid(ox, oy, alpha);
    DrawQueue(level, ox, alpha);
    DrawPointerCell(level, ox, oy, alpha, pointerCell);
    for (int gx = 0; gx < TPipeLevel::MAX_GRID_X; ++gx)
        for (int gy = 0; gy < TPipeLevel::MAX_GRID_Y; ++gy)
            if (const TPipe* pipe = level.PipeAt({gx, gy}))
            {
                const float x = ox + Tile * static_cast<float>(gx);
                const float y = oy + Tile * static_cast<float>(gy);
                DrawPipe(*pipe, x, y, alpha);
                DrawWater(*pipe, x, y, alpha);
            }
    // Without this the last helper's alpha would carry over into whatever is drawn next.
    ResetDrawState();
}

void TPipesView::DrawGrid(float ox, float oy, float alpha) const
{
    if (!gridImage)
        return;
    SetAlpha(alpha);
    for (int gx = 0; gx < TPipeLevel::MAX_GRID_X; ++gx)
        for (int gy = 0; gy < TPipeLevel::MAX_GRID_Y; ++gy)
            gridImage->Draw(ox + Tile * static_cast<float>(gx) + gridImage->w2,
                            oy + Tile * static_cast<float>(gy) + gridImage->h2);
}

// Takes no oy: QueueY counts from the top of the screen, so the queue does not move with the
// grid's height.
void TPipesView::DrawQueue(const TPipeLevel& level, float ox, float alpha) const
{
    if (!pipeImage)
        return;
    // The queue slides down one place after each placing; the new pipe at the top fades in meanwhile.
    const float slide = SmoothStep(std::clamp(level.QueueSlide(), 0.0f, 1.0f));
    // Right after a placing each pipe starts one tile above its resting place. Halfway, slide is
    // 0.5 and the shift is -96 * 0.75 = -72; at rest it is 0.
    const float shift = -Tile * (1 - slide * slide);
    const float x = QueueX(ox);
    for (int i = 0; i < TPipeLevel::QUEUE_LENGTH; ++i)
    {
        const bool next = i == TPipeLevel::QUEUE_LENGTH - 1;
        float pipeAlpha = next ? alpha : alpha * 0.5f;
        if (i == 0)
            pipeAlpha *= slide;
        SetColor(255, 255, 255);
        SetAlpha(pipeAlpha);
        pipeImage->Draw(x + pipeImage->w2, QueueY(i) + shift + pipeImage->h2, level.Queue()[i]);
    }
    if (arrowImage)
    {
        SetAlpha(alpha);
        // Leaves out the shift, so the arrow stays at the resting place while the pipes slide past
        // it.
        const float nextY = QueueY(TPipeLevel::QUEUE_LENGTH - 1);
        arrowImage->Draw(x - Half, nextY + Half);
    }
}

void TPipesView::DrawPointerCell(const TPipeLevel& level, float ox, float oy, float alpha,
                                 std::optional<TPipeCell> pointerCell) const
{
    // In the other states no pipe can be placed, so the highlight goes away. A sliding queue does
    // not hide it.
    const bool placing = level.State() == TPipeState::Start || level.State() == TPipeState::Play;
    if (!placing || !pointerCell || !gridMouseImage)
        return;
    SetColor(134, 27, 180);
    SetAlpha(alpha);
    gridMouseImage->Draw(ox + Tile * static_cast<float>(pointerCell->x) + gridMouseImage->w2,
                         oy + Tile * static_cast<float>(pointerCell->y) + gridMouseImage->h2);
    SetColor(255, 255, 255);
}

void TPipesView::DrawPipe(const TPipe& pipe, float x, float y, float alpha) const
{
    if (!pipeImage)
        return;
    // The order matters: the start and end pipes keep green and red even with water in them, and
    // yellow is left for the pipes between.
    if (pipe.startPipe)
        SetColor(0, 255, 0);
    else if (pipe.endPipe)
        SetColor(255, 0, 0);
    else if (pipe.waterOn)
        SetColor(255, 255, 0);
    else
        SetColor(255, 255, 255);
    SetAlpha(alpha);
    pipeImage->Draw(x + pipeImage->w2, y + pipeImage->h2, pipe.shape);
    SetColor(255, 255, 255);
}

void TPipesView::DrawWater(const TPipe& pipe, float x, float y, float alpha) const
{
    if (!pipe.waterOn || pipe.waterLength <= 0)
        return;
    // The flow's number is the row index, so the table must keep the order of TWaterFlow and have
    // a row for each of its values.
    const TCrossing& crossing = Crossings[static_cast<size_t>(pipe.waterFlow)];
    SetColor(80, 100, 200);
    // At an alpha of 1 the water is drawn at 0.85, so the pipe shows through; lower values down to
    // 0 follow the fade of the screen.
    SetAlpha(alpha > 0.5f ? std::min(alpha, 0.85f) : alpha);
    const TPoint centre{Half, Half};
    // To the centre, then on to the exit; the first half reaches over the centre by half the band so a bend has
    // no notch at its corner.
    const float first = std::min(pipe.waterLength, Half);
    const float reach = pipe.waterLength > Half ? WATER_BAND / 2 : 0;
    DrawBand(x, y, crossing.entry, centre, first + reach);
    DrawBand(x, y, centre, crossing.exit, pipe.waterLength - Half);
    SetColor(255, 255, 255);
}
