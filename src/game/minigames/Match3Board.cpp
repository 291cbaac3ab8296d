/*
 * Works on two levels: a cell's kind decides lines and moves, while its fall fields tell where a
 * sweet starts and how many rows it drops. Line finding reads kinds through a lookup that answers
 * no sweet beyond the edge, and move finding reruns it after trial swaps on a copy. A fall takes
 * four calls in order: empty the matched cells, count the distances, shift the sweets, fill the
 * gaps. Ending the animations then zeroes the distances, to which the next fall adds.
 */
#include "game/minigames/Match3Board.h"

#include <cassert>
#include <cstring>

namespace
{
// Both lists share one order, with position 0 for kind 1, so a new kind goes to the same place in
// each and raises maxTypesOfLollies.
constexpr const char* KindLetters = "CDIJT";
constexpr const char* KindImages[] = {"cupcake", "donut", "icecream", "jelly", "tart"};

// The four neighbours in the order the move search tries them: above, below, left, right.
constexpr int NeighbourDx[] = {0, 0, -1, 1};
constexpr int NeighbourDy[] = {-1, 1, 0, 0};
} // namespace

TResult<TMatch3Board> TMatch3Board::FromRows(const std::vector<std::string>& rows)
{
    if (rows.size() != MAX_GRID_Y)
        return TResult<TMatch3Board>::Failure("a board has 5 rows, not " + std::to_string(rows.size()));
    TMatch3Board board;
    for (int y = 0; y < MAX_GRID_Y; ++y)
    {
        if (rows[y].size() != MAX_GRID_X)
            return TResult<TMatch3Board>::Failure("row " + std::to_string(y) + " is not 5 cells: " + rows[y]);
        for (int x = 0; x < MAX_GRID_X; ++x)
        {
            const char letter = rows[y][x];
            // strchr also finds the closing zero of the string, so without the check a zero byte
            // in a row would pass as kind 6.
            const char* found = letter == '\0' ? nullptr : std::strchr(KindLetters, letter);
            if (letter != '.' && found == nullptr)
                return TResult<TMatch3Board>::Failure(std::string("unknown sweet '") + letter + "'");
            TLolly& lolly = board.Cell(x, y);
            lolly.typ = letter == '.' ? Emptied : static_cast<int>(found - KindLetters) + 1;
            lolly.origY = y;
        }
    }
    return board;
}

std::vector<std::string> TMatch3Board::ToRows() const
{
    std::vector<std::string> rows;
    for (int y = 0; y < MAX_GRID_Y; ++y)
    {
        std::string row;
        for (int x = 0; x < MAX_GRID_X; ++x)
            row += KindLetter(Cell(x, y).typ);
        rows.push_back(row);
    }
    return rows;
}

char TMatch3Board::KindLetter(int typ)
{
    return typ >= 1 && typ <= maxTypesOfLollies ? KindLetters[typ - 1] : '.';
}

std::string TMatch3Board::KindImage(int typ)
{
    return typ >= 1 && typ <= maxTypesOfLollies ? KindImages[typ - 1] : "";
}

int TMatch3Board::OnBoard(int x, int y)
{
    return x >= 0 && x < MAX_GRID_X && y >= 0 && y < MAX_GRID_Y ? 1 : 0;
}

int TMatch3Board::KindAt(int x, int y) const
{
    return OnBoard(x, y) ? Cell(x, y).typ : NoSweet;
}

const TLolly& TMatch3Board::Cell(int x, int y) const
{
    assert(OnBoard(x, y));
    return cells[y * MAX_GRID_X + x];
}

TLolly& TMatch3Board::Cell(int x, int y)
{
    assert(OnBoard(x, y));
    return cells[y * MAX_GRID_X + x];
}

void TMatch3Board::Deal(TRandom& random)
{
    // CheckMatch is asked first because MovesAvailable answers one entry, not none, for a board
    // that holds a line.
    do
        DealOnce(random);
    while (!CheckMatch().empty() || MovesAvailable().empty());
}

int TMatch3Board::RandomKind(TRandom& random)
{
    return random.Int(1, maxTypesOfLollies);
}

void TMatch3Board::DealOnce(TRandom& random)
{
    for (int x = 0; x < MAX_GRID_X; ++x)
        for (int y = 0; y < MAX_GRID_Y; ++y)
        {
            TLolly& lolly = Cell(x, y);
            lolly.typ = RandomKind(random);
            lolly.mustFall = 1;
            // Truncated toward zero: the sweet starts 2 to 6 rows above the board.
            lolly.origY = static_cast<int>(random.Float(-7.0f, -2.0f));
            lolly.destY = y - lolly.origY;
        }
}

void TMatch3Board::Swap(const TMatch3Coord& a, const TMatch3Coord& b)
{
    std::swap(Cell(a.x, a.y), Cell(b.x, b.y));
}

int TMatch3Board::LineAt(int x, int y, int dx, int dy) const
{
    const int kind = KindAt(x, y);
    // Emptied cells are ruled out, or three gaps side by side would count as a line. The cells
    // further on need no range check, as NoSweet differs from the kind sought.
    if (kind == NoSweet || kind == Emptied)
        return 0;
    return KindAt(x + dx, y + dy) == kind && KindAt(x + 2 * dx, y + 2 * dy) == kind ? 1 : 0;
}

std::vector<TMatch3Coord> TMatch3Board::CheckMatch() const
{
    std::vector<TMatch3Coord> matched;
    for (int x = 0; x < MAX_GRID_X; ++x)
        for (int y = 0; y < MAX_GRID_Y; ++y)
        {
            // Looks only right and down, so a line is found once, from its left or top end. Four
            // alike from column 0 list the columns 0, 1, 2 and then 1, 2, 3.
            if (LineAt(x, y, 1, 0))
                matched.insert(matched.end(), {{x, y}, {x + 1, y}, {x + 2, y}});
            if (LineAt(x, y, 0, 1))
                matched.insert(matched.end(), {{x, y}, {x, y + 1}, {x, y + 2}});
        }
    return matched;
}

std::vector<TMatch3Coord> TMatch3Board::MatchAfterSwap(const TMatch3Coord& a, const TMatch3Coord& b) const
{
    TMatch3Board scratch = *this;
    scratch.Swap(a, b);
    return scratch.CheckMatch();
}

std::vector<TMatch3Coord> TMatch3Board::MovesAvailable() const
{
    if (!CheckMatch().empty())
        return {TMatch3Coord{}};
    std::vector<TMatch3Coord> moves;
    TMatch3Board scratch = *this;
    for (int x = 0; x < MAX_GRID_X; ++x)
        for (int y = 0; y < MAX_GRID_Y; ++y)
            for (int n = 0; n < 4; ++n)
            {
                const TMatch3Coord here{x, y};
                const TMatch3Coord other{x + NeighbourDx[n], y + NeighbourDy[n]};
                if (!OnBoard(other.x, other.y))
                    continue;
                scratch.Swap(here, other);
                if (!scratch.CheckMatch().empty())
                    moves.push_back(here);
                // Undoing the swap restores the copy for the next try. Neighbours are tried from
                // both ends, so a good swap lists both its cells.
                scratch.Swap(here, other);
            }
    return moves;
}

void TMatch3Board::Empty(const std::vector<TMatch3Coord>& emptied)
{
    for (const TMatch3Coord& cell : emptied)
        Cell(cell.x, cell.y).typ = Emptied;
}

// Counts for each sweet the emptied cells below it: in a column A, B, emptied, C, emptied from the
// top, C gets 1 and A and B get 2. The counts start from what destY holds, so it must be zero
// beforehand.
void TMatch3Board::CalcFallMovements()
{
    for (int x = 0; x < MAX_GRID_X; ++x)
        for (int y = MAX_GRID_Y - 1; y >= 0; --y)
        {
            // A swap carries origY along with the sweet, so the starting row is set afresh for
            // every cell.
            Cell(x, y).origY = y;
            if (Cell(x, y).typ != Emptied)
                continue;
            for (int above = y - 1; above >= 0; --above)
            {
                Cell(x, above).mustFall = 1;
                Cell(x, above).destY += 1;
            }
        }
}

void TMatch3Board::ApplyFall()
{
    // Going up from the bottom, a sweet lands in a cell that is emptied or already vacated. From
    // the top down it could overwrite one that has yet to move.
    for (int x = 0; x < MAX_GRID_X; ++x)
        for (int y = MAX_GRID_Y - 1; y >= 0; --y)
        {
            TLolly& lolly = Cell(x, y);
            if (lolly.mustFall == 0 || lolly.typ == Emptied || lolly.destY == 0)
                continue;
            Cell(x, y + lolly.destY) = lolly;
            lolly.typ = Emptied;
        }
}

void TMatch3Board::FillGaps(TRandom& random)
{
    for (int x = 0; x < MAX_GRID_X; ++x)
    {
        // After ApplyFall a column's emptied cells are all at its top. With 2 of them the new
        // sweets start at rows -2 and -1 and fall 2 rows each.
        int gaps = 0;
        while (gaps < MAX_GRID_Y && Cell(x, gaps).typ == Emptied)
            ++gaps;
        for (int y = 0; y < MAX_GRID_Y; ++y)
        {
            TLolly& lolly = Cell(x, y);
            if (lolly.typ != Emptied)
                continue;
            lolly.typ = RandomKind(random);
            lolly.mustFall = 1;
            lolly.origY = y - gaps;
            lolly.destY = gaps;
        }
    }
}

void TMatch3Board::EndAnimations()
{
    for (int x = 0; x < MAX_GRID_X; ++x)
        for (int y = 0; y < MAX_GRID_Y; ++y)
        {
            TLolly& lolly = Cell(x, y);
            lolly.mustFall = 0;
            lolly.destY = 0;
            lolly.origY = y;
        }
}

void TMatch3Board::SetGemsFall()
{
    for (int x = 0; x < MAX_GRID_X; ++x)
        for (int y = 0; y < MAX_GRID_Y; ++y)
        {
            TLolly& lolly = Cell(x, y);
            lolly.mustFall = 1;
            lolly.origY = y;
            // The distance grows with the row: row 0 falls 8 rows to row 8, row 4 falls 12 to row
            // 16, so the rows spread apart.
            lolly.destY = y + 8;
        }
}
