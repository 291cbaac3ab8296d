#pragma once

#include "framework/core/Random.h"
#include "framework/core/Result.h"

#include <array>
#include <string>
#include <vector>

// The 5 x 5 grid of sweets of the match-3 game, as plain values: lines of three, the swaps that make one, the
// fall into gaps and fresh deals. TMatch3Level plays on it; tests write it as rows of letters.

// A cell, (column, row) with row 0 at the top; (-1, -1) is none.
struct TMatch3Coord
{
    int x = -1;
    int y = -1;
    bool operator==(const TMatch3Coord& other) const { return x == other.x && y == other.y; }
    bool operator!=(const TMatch3Coord& other) const { return !(*this == other); }
};

// One sweet on the board and how it moves in the current fall.
struct TLolly
{
    int typ = -1;     // kind 1 to 5; -1 an emptied cell
    int mustFall = 0; // moves vertically in the current fall
    int origY = 0;    // row where the fall starts; negative above the board
    int destY = 0;    // rows it falls
};

class TMatch3Board
{
public:
    static constexpr int MAX_GRID_X = 5;
    static constexpr int MAX_GRID_Y = 5;
    static constexpr int maxTypesOfLollies = 5;
    // The kind read from outside the board: no sweet, never part of a line.
    static constexpr int NoSweet = 0;
    static constexpr int Emptied = -1;

    // Every cell emptied.
    TMatch3Board() = default;
    // Rows top to bottom, one letter per cell: C cupcake, D donut, I ice cream, J jelly, T tart, '.' emptied.
    static TResult<TMatch3Board> FromRows(const std::vector<std::string>& rows);
    std::vector<std::string> ToRows() const;
    static char KindLetter(int typ);
    // The image of a kind ("cupcake" ...); empty for anything else.
    static std::string KindImage(int typ);

    static int OnBoard(int x, int y);
    // NoSweet outside the board.
    int KindAt(int x, int y) const;
    // Cells on the board only.
    const TLolly& Cell(int x, int y) const;
    TLolly& Cell(int x, int y);

    // A board with no ready-made line and at least one move; every sweet waits 2 to 6 rows above its cell to
    // drop in.
    void Deal(TRandom& random);
    static int RandomKind(TRandom& random);

    void Swap(const TMatch3Coord& a, const TMatch3Coord& b);
    // Every line of three, cells listed once per line they are in (a line of four lists its middle cells twice),
    // columns outer, rows inner, the line across before the line down.
    std::vector<TMatch3Coord> CheckMatch() const;
    // CheckMatch after swapping a and b, on a copy.
    std::vector<TMatch3Coord> MatchAfterSwap(const TMatch3Coord& a, const TMatch3Coord& b) const;
    // Cells from which a swap with a neighbour makes a line, columns outer, rows inner; a cell with several such
    // swaps is listed once per swap. A board that already holds a line answers the single entry (-1, -1).
    std::vector<TMatch3Coord> MovesAvailable() const;

    void Empty(const std::vector<TMatch3Coord>& cells);
    // The fall after cells were emptied: which sweets move and how far, the move itself, and new sweets dropping
    // in from above into the gaps left at the top.
    void CalcFallMovements();
    void ApplyFall();
    void FillGaps(TRandom& random);
    // Every sweet at rest in its cell.
    void EndAnimations();
    // Every sweet falls 8 rows, out of the board.
    void SetGemsFall();

private:
    void DealOnce(TRandom& random);
    int LineAt(int x, int y, int dx, int dy) const;

    std::array<TLolly, MAX_GRID_X * MAX_GRID_Y> cells{};
};
