/*
 * Checks the match-3 board by itself, without clock, score or pointer: finding lines, listing
 * swaps, emptying cells, letting sweets fall and dealing. Boards go in as rows of letters through
 * Match3Rows and come back through ToRows, so a test compares text with text. The fall test
 * depends on its order of calls: Empty, CalcFallMovements, ApplyFall, FillGaps, EndAnimations,
 * each working on what the step before left in the cells. Tests that draw sweets use seeded
 * generators, so a failing run can be repeated.
 */
#include "game/minigames/Match3Board.h"

#include "game/minigames/Match3Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The cells of a list as a board of marks: 'x' for a listed cell, '.' for the others.
std::vector<std::string> Marks(const std::vector<TMatch3Coord>& cells)
{
    // Indexed by y first, then x: the cell (3,1) is the fourth letter of the second string. A cell
    // listed twice still leaves a single mark.
    std::vector<std::string> rows(TMatch3Board::MAX_GRID_Y, std::string(TMatch3Board::MAX_GRID_X, '.'));
    for (const TMatch3Coord& cell : cells)
        rows[cell.y][cell.x] = 'x';
    return rows;
}

struct TMatchCase
{
    std::string what;
    std::vector<std::string> board;
    std::vector<std::string> marks; // cells in a line
    // Four in a row hold two overlapping lines of three, so 2 x 3 = 6 entries; five in a row hold
    // three, so 9.
    size_t entries;                 // a cell counts once per line of three it is in
};

class Match3CheckMatchTest : public testing::TestWithParam<TMatchCase>
{
};

TEST_P(Match3CheckMatchTest, FindsEveryLineOfThree)
{
    const TMatchCase& test = GetParam();
    const std::vector<TMatch3Coord> matched = Match3Rows(test.board).CheckMatch();
    EXPECT_EQ(Marks(matched), test.marks) << test.what;
    // Marks hides duplicates, so the length is compared as well; without it, a four listed as 4
    // cells instead of 6 would pass.
    EXPECT_EQ(matched.size(), test.entries) << test.what;
}

// The row-wrap board ends row 0 with J J and starts row 1 with J J, which a scan over one flat
// list of cells would take for a line. The emptied board has three dots side by side: equal cells
// that still must not match. Cases are named by index because the descriptions hold spaces, which
// test names may not contain.
INSTANTIATE_TEST_SUITE_P(
    Boards, Match3CheckMatchTest,
    testing::Values(
        TMatchCase{"no line", NoMoveRows, {".....", ".....", ".....", ".....", "....."}, 0},
        TMatchCase{"three across",
                   {"CDIJT", "IJTCD", "TDDDJ", "DIJTC", "JTCDI"},
                   {".....", ".....", ".xxx.", ".....", "....."},
                   3},
        TMatchCase{"three down at the bottom right corner",
                   {"CDIJT", "IJTCD", "TCDIC", "DIJTC", "JTCDC"},
                   {".....", ".....", "....x", "....x", "....x"},
                   3},
        TMatchCase{"three across at the right edge of the bottom row",
                   {"CDIJT", "IJTCD", "TCDIJ", "DIJTC", "JTIII"},
                   {".....", ".....", ".....", ".....", "..xxx"},
                   3},
        TMatchCase{"four across lists its middle cells twice",
                   {"CCCCD", "DTJIT", "IJTJI", "TDIDJ", "JIDTI"},
                   {"xxxx.", ".....", ".....", ".....", "....."},
                   6},
        TMatchCase{"five across lists its middle cell three times",
                   {"CCCCC", "DTJDT", "IJTJI", "TDIDJ", "JIDTI"},
                   {"xxxxx", ".....", ".....", ".....", "....."},
                   9},
        TMatchCase{"an L lists its corner twice",
                   {"CJTDI", "CDIJT", "CCCTD", "JTIJI", "IJDTJ"},
                   {"x....", "x....", "xxx..", ".....", "....."},
                   6},
        TMatchCase{"no line wraps from one row's end to the next row's start",
                   {"CDIJJ", "JJTCD", "TCDIJ", "DIJTC", "JTCDI"},
                   {".....", ".....", ".....", ".....", "....."},
                   0},
        TMatchCase{"no line wraps from a column's foot to the next column's head",
                   {"CTIJT", "IJTCD", "TCDIJ", "DIJTC", "JTCDT"},
                   {".....", ".....", ".....", ".....", "....."},
                   0},
        TMatchCase{"emptied cells never make a line",
                   {"...JT", "IJTCD", "TCDIJ", "DIJTC", "JTCDI"},
                   {".....", ".....", ".....", ".....", "....."},
                   0}),
    [](const testing::TestParamInfo<TMatchCase>& info) { return "case" + std::to_string(info.index); });

TEST(Match3BoardTest, OutsideTheBoardReadsAsNoSweet)
{
    // The whole board is one kind, so a read that slips past an edge into a neighbouring row or
    // column would return 1 instead of NoSweet.
    const TMatch3Board board = Match3Rows({"CCCCC", "CCCCC", "CCCCC", "CCCCC", "CCCCC"});
    const std::vector<std::pair<int, int>> outside = {{-1, 0}, {5, 0}, {0, -1}, {0, 5}, {5, 5}, {6, 2}, {2, 7}};
    for (const auto& [x, y] : outside)
        EXPECT_EQ(board.KindAt(x, y), TMatch3Board::NoSweet) << x << "," << y;
    EXPECT_EQ(board.KindAt(4, 4), 1);
    // Five lines across and five down of five cells each, nine entries per line.
    EXPECT_EQ(board.CheckMatch().size(), 90u);
}

TEST(Match3BoardTest, RowsRoundTripAndBadRowsAreRefused)
{
    const std::vector<std::string> rows = {"CDIJT", ".....", "TCDIJ", "DIJTC", "JTCD."};
    EXPECT_EQ(Match3Rows(rows).ToRows(), rows);
    // Three ways to be refused: too few rows, a letter that stands for no kind, and a row of only
    // four letters.
    EXPECT_FALSE(TMatch3Board::FromRows({"CDIJT"}).Ok());
    EXPECT_FALSE(TMatch3Board::FromRows({"CDIJX", "CDIJT", "CDIJT", "CDIJT", "CDIJT"}).Ok());
    EXPECT_FALSE(TMatch3Board::FromRows({"CDIJ", "CDIJT", "CDIJT", "CDIJT", "CDIJT"}).Ok());
    // Kinds count from 1 in the order C, D, I, J, T, which makes 3 the ice cream; -1 is no kind
    // and gives an empty name.
    EXPECT_EQ(TMatch3Board::KindImage(3), "icecream");
    EXPECT_EQ(TMatch3Board::KindImage(-1), "");
}

struct TMovesCase
{
    std::string what;
    std::vector<std::string> board;
    // Both cells of a swap are listed, by rising x and then rising y, and that order is part of
    // the comparison.
    std::vector<TMatch3Coord> moves;
};

TEST(Match3BoardTest, MovesListEveryCellASwapStartsFrom)
{
    // A board that already has a line answers with the single entry (-1,-1), not with an empty
    // list, so an empty result means only that no swap makes a line.
    const std::vector<TMovesCase> cases = {
        {"no move", NoMoveRows, {}},
        // Swapping the D at (2,2) down with the J under it makes J J J across row 2.
        {"one swap, listed from both ends",
         {"CDIJT", "IJTCD", "TCDJJ", "DIJTC", "JTCDI"},
         {{2, 2}, {2, 3}}},
        // The C at (0,2) lines up down column 0 or along row 2, so it is listed once per swap.
        {"a cell with two swaps is listed twice",
         {"CJTDI", "CDIJT", "JCCTD", "DTIJI", "IJDTJ"},
         {{0, 1}, {0, 2}, {0, 2}, {1, 2}}},
        {"a ready line is not a move list", {"CDIJT", "IJTCD", "TDDDJ", "DIJTC", "JTCDI"}, {{-1, -1}}},
    };
    for (const TMovesCase& test : cases)
        EXPECT_EQ(Match3Rows(test.board).MovesAvailable(), test.moves) << test.what;
}

TEST(Match3BoardTest, SweetsFallIntoGapsAndNewOnesDropInFromAbove)
{
    TMatch3Board board = Match3Rows({"CDIJT", "IJTCD", "TCJJJ", "DIDTC", "JTCDI"});
    board.Empty({{2, 2}, {3, 2}, {4, 2}, {4, 4}});
    // Works out the falls without moving anything yet; ApplyFall then carries them out.
    board.CalcFallMovements();
    // Rows above a gap fall one row per gap below them.
    EXPECT_EQ(board.Cell(2, 0).mustFall, 1);
    // destY is a distance in rows, not a target row. Column 4 reads T D . C . here, so T and D
    // have two gaps below them and fall 2, while C has one and falls 1.
    EXPECT_EQ(board.Cell(2, 0).destY, 1);
    EXPECT_EQ(board.Cell(4, 0).destY, 2);
    EXPECT_EQ(board.Cell(4, 3).destY, 1);
    EXPECT_EQ(board.Cell(1, 0).mustFall, 0);
    EXPECT_EQ(board.Cell(2, 3).mustFall, 0);
    board.ApplyFall();
    EXPECT_EQ(board.ToRows(), (std::vector<std::string>{"CD...", "IJIJ.", "TCTCT", "DIDTD", "JTCDC"}));
    // The moved sweets keep where their fall started.
    EXPECT_EQ(board.Cell(4, 4).origY, 3);
    EXPECT_EQ(board.Cell(4, 4).destY, 1);
    TRandom random(3);
    // The checks that follow look at gaps and fall distances, not at which kinds were drawn, so
    // they do not hang on the seed.
    board.FillGaps(random);
    for (const std::string& row : board.ToRows())
        EXPECT_EQ(row.find('.'), std::string::npos) << row;
    // Column 4 had two gaps at the top: its new sweets start two rows higher and fall two rows.
    for (int y = 0; y < 2; ++y)
    {
        EXPECT_EQ(board.Cell(4, y).origY, y - 2);
        EXPECT_EQ(board.Cell(4, y).destY, 2);
        EXPECT_EQ(board.Cell(4, y).mustFall, 1);
    }
    EXPECT_EQ(board.Cell(2, 0).origY, -1);
    // Puts each sweet to rest: origY becomes its own row again and the distance 0, so the finished
    // fall is not played a second time.
    board.EndAnimations();
    EXPECT_EQ(board.Cell(4, 1).origY, 1);
    EXPECT_EQ(board.Cell(4, 1).destY, 0);
    EXPECT_EQ(board.Cell(4, 1).mustFall, 0);
}

TEST(Match3BoardTest, ClearingLetsEverySweetFallOutOfTheBoard)
{
    TMatch3Board board = Match3Rows(NoMoveRows);
    board.SetGemsFall();
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
        {
            EXPECT_EQ(board.Cell(x, y).origY, y);
            // Again a distance: the top row falls 8 rows and the bottom row 12, which takes both
            // past row 4, the last one.
            EXPECT_EQ(board.Cell(x, y).destY, y + 8);
            EXPECT_EQ(board.Cell(x, y).mustFall, 1);
        }
}

TEST(Match3BoardTest, ADealHasNoReadyLineAtLeastOneMoveAndDropsFromAbove)
{
    std::set<std::vector<std::string>> deals;
    for (std::uint64_t seed = 1; seed <= 200; ++seed)
    {
        TRandom random(seed);
        TMatch3Board board;
        board.Deal(random);
        EXPECT_TRUE(board.CheckMatch().empty()) << "seed " << seed;
        EXPECT_FALSE(board.MovesAvailable().empty()) << "seed " << seed;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
            {
                const TLolly& lolly = board.Cell(x, y);
                EXPECT_GE(lolly.typ, 1);
                EXPECT_LE(lolly.typ, 5);
                EXPECT_GE(lolly.origY, -6) << "seed " << seed;
                EXPECT_LE(lolly.origY, -2) << "seed " << seed;
                // The start row plus the distance must give the cell's own row: a sweet for row 4
                // that starts at -3 has to fall 7.
                EXPECT_EQ(lolly.destY, y - lolly.origY);
                EXPECT_EQ(lolly.mustFall, 1);
            }
        deals.insert(board.ToRows());
    }
    // Two seeds may happen to deal the same board, so a few repeats among the 200 are allowed.
    EXPECT_GT(deals.size(), 190u);
    // Separate generators with an equal seed must lead to equal boards, as the deal may draw on
    // nothing but the generator it is given.
    TRandom first(7);
    TRandom second(7);
    TMatch3Board a;
    TMatch3Board b;
    a.Deal(first);
    b.Deal(second);
    EXPECT_EQ(a.ToRows(), b.ToRows());
}
} // namespace
