#pragma once

#include "framework/resources/GameImage.h"
#include "game/minigames/PipeLevel.h"

#include <functional>
#include <optional>
#include <string>

// Draws a game of fix the pipes from its rules: the wall of grid tiles, the queue of pipes sliding down beside it
// with its arrow, the cell under the pointer, the pipes in their tints and the water band running through them.
// The pipes overlay owns one; it changes nothing in the level.
class TPipesView
{
public:
    static constexpr int GRID_WIDTH = TPipeLevel::MAX_GRID_X * TPipeLevel::TILE_SIZE;
    static constexpr int GRID_HEIGHT = TPipeLevel::MAX_GRID_Y * TPipeLevel::TILE_SIZE;
    static constexpr float WATER_BAND = 10; // design pixels across the pipe

    // Takes the pictures by name through picture, which answers none for a missing one (and reports it).
    void Load(const std::function<TGameImageRef(const std::string&)>& picture);

    // The grid's top-left corner on a screen of that size.
    static float GridX(int screenWidth) { return static_cast<float>(screenWidth / 2 - GRID_WIDTH / 2); }
    static float GridY(int screenHeight) { return static_cast<float>(screenHeight / 2 - GRID_HEIGHT / 2); }
    // Top-left corner of queue place i (0 the top, the last the pipe placed next) at rest, for a grid at ox.
    static float QueueX(float ox) { return ox - TPipeLevel::TILE_SIZE - 30; }
    static float QueueY(int i) { return static_cast<float>(TPipeLevel::TILE_SIZE + TPipeLevel::TILE_SIZE * i); }

    // Draws the level with the grid's top-left at (ox, oy); pointerCell is the cell under the pointer, if any.
    void Draw(const TPipeLevel& level, float ox, float oy, float alpha, std::optional<TPipeCell> pointerCell) const;

private:
    void DrawGrid(float ox, float oy, float alpha) const;
    void DrawQueue(const TPipeLevel& level, float ox, float alpha) const;
    void DrawPointerCell(const TPipeLevel& level, float ox, float oy, float alpha,
                         std::optional<TPipeCell> pointerCell) const;
    void DrawPipe(const TPipe& pipe, float x, float y, float alpha) const;
    void DrawWater(const TPipe& pipe, float x, float y, float alpha) const;

    TGameImageRef pipeImage;
    TGameImageRef gridImage;
    TGameImageRef gridMouseImage;
    TGameImageRef arrowImage;
};
