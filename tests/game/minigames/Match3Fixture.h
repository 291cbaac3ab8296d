#pragma once

#include "game/minigames/Match3Board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Boards for the match-3 tests, written as five rows of letters (C cupcake, D donut, I ice cream, J jelly,
// T tart, '.' emptied).
inline TMatch3Board Match3Rows(const std::vector<std::string>& rows)
{
    TResult<TMatch3Board> board = TMatch3Board::FromRows(rows);
    EXPECT_TRUE(board.Ok()) << board.Error();
    return board.Ok() ? board.Value() : TMatch3Board();
}

// Five kinds in a pattern where no swap makes a line.
inline const std::vector<std::string> NoMoveRows = {"CDIJT", "IJTCD", "TCDIJ", "DIJTC", "JTCDI"};
