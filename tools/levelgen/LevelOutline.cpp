/*
 * Packs the filled cells of a grid into a bitset, one bit per cell, so that comparing two boards
 * or a board with its mirror image is a plain bitset comparison.
 */
#include "tools/levelgen/LevelOutline.h"

#include <cstdlib>

LevelOutline LevelOutline::of(const LevelGrid& grid)
{
    LevelOutline outline;
    for (LevelGrid::Cell cell : grid.filledCells()) {
        outline._cells.set(indexOf(cell));
    }
    return outline;
}

LevelOutline LevelOutline::mirrored() const
{
    LevelOutline result;
    for (LevelGrid::Cell cell : LevelGrid::usableCells()) {
        if (_cells.test(indexOf(cell))) {
            // Odd rows hold one cell fewer, so their last column is 9, not 10: column 3 of an odd
            // row moves to 6, of an even row to 7.
            const int lastColumn = LevelGrid::Columns - 1 - std::abs(cell.row % 2);
            result._cells.set(indexOf({lastColumn - cell.column, cell.row}));
        }
    }
    return result;
}

bool LevelOutline::sameBoardAs(const LevelOutline& other) const
{
    return *this == other || *this == other.mirrored();
}

std::size_t LevelOutline::indexOf(LevelGrid::Cell cell)
{
    return static_cast<std::size_t>(cell.row * LevelGrid::Columns + cell.column);
}
