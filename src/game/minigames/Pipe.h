#pragma once

#include <optional>

// One pipe of the pipes grid as the rules see it: its shape, its open sides and how far the water has filled it.
// The pipes screen draws a sprite from these values; the pipe level owns the grid of them.

// The way the water moves, numbered as the arrows of a numeric keypad.
enum class TFlowDirection
{
    Down = 2,
    Left = 4,
    Right = 6,
    Up = 8
};

// How the water crosses one pipe, from the side it enters to the side it leaves.
enum class TWaterFlow
{
    LeftToRight = 0,
    RightToLeft = 1,
    TopToBottom = 2,
    BottomToTop = 3,
    BottomToRight = 4,
    BottomToLeft = 5,
    TopToRight = 6,
    TopToLeft = 7,
    LeftToTop = 8,
    LeftToBottom = 9,
    RightToTop = 10,
    RightToBottom = 11
};

// Where the water leaves a pipe and how it crosses it on the way.
struct TPipeExit
{
    TFlowDirection direction = TFlowDirection::Right;
    TWaterFlow waterFlow = TWaterFlow::LeftToRight;
};

struct TPipe
{
    // Shapes are frames of the pipe image: 0 bottom and right, 1 left and right, 2 left and bottom, 3 top and
    // bottom, 4 top and right, 5 left and top.
    static constexpr int SHAPE_COUNT = 6;
    static constexpr int LEFT_RIGHT = 1;

    int shape = LEFT_RIGHT;
    int gx = 0;
    int gy = 0;
    int startPipe = 0;
    int endPipe = 0;
    int unbreakable = 0;
    int topConnection = 0;
    int bottomConnection = 0;
    int leftConnection = 0;
    int rightConnection = 0;
    int waterOn = 0;
    TWaterFlow waterFlow = TWaterFlow::LeftToRight;
    int waterFull = 0;
    // Design pixels of the water band along the pipe's path from the entry side; a bend runs to the centre and
    // then turns, so every path is one tile long.
    float waterLength = 0;

    void SetConnections();
    // Water moving this way may enter: the side it arrives at is open.
    bool OpenTowards(TFlowDirection moving) const;
    // Where water that entered moving this way leaves: straight on, else the first open side of the two turns
    // (right before left when moving up or down, up before down when moving sideways). None when none is open.
    std::optional<TPipeExit> ExitFor(TFlowDirection moving) const;
};

// A dry pipe of that shape (0-5) at that cell, its open sides set.
TPipe CreatePipe(int shape, int gx, int gy);
