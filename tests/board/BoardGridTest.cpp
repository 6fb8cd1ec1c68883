/*
 * Checks the arithmetic between board cells and positions: a cell's centre, the cell at a
 * position, the neighbours of a cell, the nearest free cell and the side bounds in a view. Cells
 * are 35 wide and rows 32 apart, with odd rows shifted half a cell to the right of even ones, and
 * y grows with the row number. The functions keep no state; the search for a free cell learns what
 * is taken from a callback.
 */
#include "board/BoardGrid.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

TEST(BoardGridTest, CellCentresOfElevenColumns)
{
    struct Case {
        int column, row;
        float x, y;
    };
    // With eleven columns x is (column - 5) * 35, less 8.75 on even rows and plus 8.75 on odd
    // ones: column 3 of row -2 gives -70 - 8.75 = -78.75. Row -1 counts as odd.
    const Case cases[] = {
        {0, 0, -183.75f, 0},  {10, 0, 166.25f, 0}, {5, 0, -8.75f, 0},     {0, 1, -166.25f, 32},
        {10, 1, 183.75f, 32}, {5, -1, 8.75f, -32}, {3, -2, -78.75f, -64}, {0, 13, -166.25f, 416},
    };
    for (const Case& c : cases) {
        const mw::Vec2 p = BoardGrid::positionOfCell(c.column, c.row, 11);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.column << "," << c.row;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.column << "," << c.row;
    }
}

TEST(BoardGridTest, EveryCellCentreMapsBackToItsCell)
{
    // Negative rows are included because their rounding differs; a centre lies on an exact
    // multiple of 32, so it still maps to its own row.
    for (int row = -3; row <= 20; ++row) {
        for (int column = 0; column < 11; ++column) {
            const mw::Vec2 cell = BoardGrid::cellAtPosition(BoardGrid::positionOfCell(column, row, 11));
            EXPECT_EQ(cell.x, column) << column << "," << row;
            EXPECT_EQ(cell.y, row) << column << "," << row;
        }
    }
}

TEST(BoardGridTest, RowRoundingKeepsTwoThirdsAndTruncatesNegativeValues)
{
    // The whole part of the remainder decides, with two thirds of 32 being 21.33: 53 leaves 21 and
    // stays in row 1, 54 leaves 22 and moves to row 2. Below zero the fraction is just dropped, so
    // -31.9 is still row 0.
    const std::pair<float, int> cases[] = {
        {0, 0},   {21, 0},  {21.9f, 0},  {22, 1},   {31, 1},   {32, 1},   {53, 1},    {54, 2},
        {-20, 0}, {-31, 0}, {-31.9f, 0}, {-32, -1}, {-63, -1}, {-64, -2}, {-0.5f, 0},
    };
    for (const auto& [y, row] : cases) {
        EXPECT_EQ(BoardGrid::cellAtPosition({0, y}).y, row) << "y " << y;
    }
}

TEST(BoardGridTest, ColumnsBeyondTheWallsAreNotClamped)
{
    EXPECT_LT(BoardGrid::cellAtPosition({-230, 0}).x, 0);
    EXPECT_GT(BoardGrid::cellAtPosition({230, 0}).x, 10);
    // The column's remainder rounds down below two thirds of a cell (23.33) and up from there.
    EXPECT_EQ(BoardGrid::cellAtPosition({-192.5f + 35 + 23, 0}).x, 1);
    // -192.5 is half the width of eleven cells, 385, so this is one whole cell and 24 from the
    // left edge.
    EXPECT_EQ(BoardGrid::cellAtPosition({-192.5f + 35 + 24, 0}).x, 2);
}

TEST(BoardGridTest, NeighbourCellsFollowTheRowOffset)
{
    struct Case {
        int dir, column, row, toColumn, toRow;
    };
    // A diagonal step depends on the row's parity: to the left it lowers the column only from an
    // even row, to the right it raises it only from an odd one. Nothing is clamped, so (0, 0)
    // leads to column -1. A direction outside the six, such as 6 or -1, returns the cell itself.
    const Case cases[] = {
        {BoardGrid::TopLeft, 0, 0, -1, 1},
        {BoardGrid::TopLeft, 0, 1, 0, 2},
        {BoardGrid::TopRight, 4, 0, 4, 1},
        {BoardGrid::TopRight, 4, 1, 5, 2},
        {BoardGrid::BottomLeft, 4, 2, 3, 1},
        {BoardGrid::BottomLeft, 4, -1, 4, -2},
        {BoardGrid::BottomRight, 4, 2, 4, 1},
        {BoardGrid::BottomRight, 4, -3, 5, -4},
        {BoardGrid::Left, 4, 7, 3, 7},
        {BoardGrid::Right, 4, 7, 5, 7},
        {6, 4, 7, 4, 7},
        {-1, 2, 3, 2, 3},
    };
    for (const Case& c : cases) {
        const mw::Vec2 n = BoardGrid::neighbourCell(c.dir, c.column, c.row);
        EXPECT_EQ(n.x, c.toColumn) << "dir " << c.dir << " of " << c.column << "," << c.row;
        EXPECT_EQ(n.y, c.toRow) << "dir " << c.dir << " of " << c.column << "," << c.row;
    }
}

TEST(BoardGridTest, OppositeDirectionsLeadBack)
{
    // Covers even and odd rows on both sides of zero, since the step out and the step back start
    // from rows of different parity.
    for (int row = -2; row <= 3; ++row) {
        for (int d = 0; d < BoardGrid::kDirectionCount; ++d) {
            const auto dir = static_cast<BoardGrid::RelativePos>(d);
            const mw::Vec2 there = BoardGrid::neighbourCell(dir, 5, row);
            const mw::Vec2 back = BoardGrid::neighbourCell(BoardGrid::opposite(dir), static_cast<int>(there.x),
                                                           static_cast<int>(there.y));
            EXPECT_EQ(back.x, 5) << d << " row " << row;
            EXPECT_EQ(back.y, row) << d << " row " << row;
        }
    }
}

TEST(BoardGridTest, NearestAvailableCellPrefersUpperNeighboursAndStaysOnTheBoard)
{
    std::set<std::pair<int, int>> taken;
    // Holds the set by reference, so cells inserted later count as taken in the next call.
    auto occupied = [&taken](int c, int r) { return taken.contains({c, r}); };
    // Left of the left wall on row 0 lies cell (-1, 0); of its neighbours only
    // the one to the right, (0, 0), is on the board.
    ASSERT_EQ(BoardGrid::cellAtPosition({-232.5f, 0}), mw::Vec2(-1, 0));
    EXPECT_EQ(BoardGrid::nearestAvailableCell({-232.5f, 0}, occupied), mw::Vec2(0, 0));
    // Cell (5, 0): TopLeft (4, 1) first; taken, then TopRight (5, 1).
    EXPECT_EQ(BoardGrid::nearestAvailableCell({-8.75f, 0}, occupied), mw::Vec2(4, 1));
    taken.insert({4, 1});
    EXPECT_EQ(BoardGrid::nearestAvailableCell({-8.75f, 0}, occupied), mw::Vec2(5, 1));
    // Every neighbour taken: the cell itself.
    for (int d = 0; d < BoardGrid::kDirectionCount; ++d) {
        const mw::Vec2 n = BoardGrid::neighbourCell(d, 5, 0);
        // (4, 1) is already in the set, and inserting it again changes nothing.
        taken.insert({static_cast<int>(n.x), static_cast<int>(n.y)});
    }
    EXPECT_EQ(BoardGrid::nearestAvailableCell({-8.75f, 0}, occupied), mw::Vec2(5, 0));
}

} // namespace

namespace {

TEST(BoardGridTest, SidesOfTheBoardInAView)
{
    // Eleven columns in a 480-wide view: the outer cell edges plus a cell lie
    // at 30 and 450; the bounds of a shot's centre stand 15 inside them.
    const BoardGrid::Sides bounds = BoardGrid::sides(BoardGrid::kColumns, 480, BoardGrid::kBoundInset);
    EXPECT_FLOAT_EQ(bounds.left, 45);
    EXPECT_FLOAT_EQ(bounds.right, 435);
    // The inset is taken off both sides: 30 + 18.75 = 48.75 and 450 - 18.75 = 431.25.
    const BoardGrid::Sides narrower = BoardGrid::sides(BoardGrid::kColumns, 480, 10 + 8.75f);
    EXPECT_FLOAT_EQ(narrower.left, 48.75f);
    EXPECT_FLOAT_EQ(narrower.right, 431.25f);
}

} // namespace
