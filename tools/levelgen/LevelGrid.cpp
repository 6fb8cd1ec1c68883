/*
 * Holds the board as a flat array of type ids and works out which cells touch and what hangs from
 * the top. Single cells are read and written through at() and set(), which ignore places off the
 * board, so other code can probe past the walls. usableCells() fixes the order, top row first and
 * left to right, that rowsUsed() and hangFloatingParts() rely on.
 */
#include "tools/levelgen/LevelGrid.h"

#include <cmath>
#include <cstdlib>
#include <deque>

namespace {

constexpr double RowHeightInCells = 32.0 / 35.0;

// abs() is needed because -1 % 2 is -1 in C++, and lookups below row 0 pass such a row.
int oddShift(int row)
{
    return std::abs(row % 2);
}

} // namespace

bool LevelGrid::isUsable(int column, int row)
{
    const int lastColumn = oddShift(row) == 1 ? Columns - 2 : Columns - 1;
    return column >= 0 && column <= lastColumn && row >= 0 && row < Rows;
}

double LevelGrid::across(int column, int row)
{
    return column + 0.5 * oddShift(row);
}

double LevelGrid::down(int row)
{
    return depth(row) * RowHeightInCells;
}

// Odd rows sit half a cell to the right, so cell (3,13) touches columns 3 and 4 above it, while
// (3,12) touches 2 and 3. The end cells of an even row have just one upper neighbour.
std::vector<LevelGrid::Cell> LevelGrid::upperNeighbours(Cell cell)
{
    const int shift = oddShift(cell.row);
    std::vector<Cell> result;
    for (Cell n : {Cell{cell.column + shift - 1, cell.row + 1}, Cell{cell.column + shift, cell.row + 1}}) {
        if (isUsable(n.column, n.row)) {
            result.push_back(n);
        }
    }
    return result;
}

std::vector<LevelGrid::Cell> LevelGrid::lowerNeighbours(Cell cell)
{
    const int shift = oddShift(cell.row);
    std::vector<Cell> result;
    for (Cell n : {Cell{cell.column + shift - 1, cell.row - 1}, Cell{cell.column + shift, cell.row - 1}}) {
        if (isUsable(n.column, n.row)) {
            result.push_back(n);
        }
    }
    return result;
}

std::vector<LevelGrid::Cell> LevelGrid::neighbours(Cell cell)
{
    std::vector<Cell> result = upperNeighbours(cell);
    for (Cell n : lowerNeighbours(cell)) {
        result.push_back(n);
    }
    for (Cell n : {Cell{cell.column - 1, cell.row}, Cell{cell.column + 1, cell.row}}) {
        if (isUsable(n.column, n.row)) {
            result.push_back(n);
        }
    }
    return result;
}

std::vector<LevelGrid::Cell> LevelGrid::usableCells()
{
    std::vector<Cell> result;
    for (int row = TopRow; row >= 0; --row) {
        for (int column = 0; column < Columns; ++column) {
            if (isUsable(column, row)) {
                result.push_back({column, row});
            }
        }
    }
    return result;
}

LevelGrid::LevelGrid()
{
    _cells.fill(Empty);
}

std::size_t LevelGrid::indexOf(Cell cell)
{
    return static_cast<std::size_t>(cell.row * Columns + cell.column);
}

int LevelGrid::at(Cell cell) const
{
    return isUsable(cell.column, cell.row) ? _cells[indexOf(cell)] : Empty;
}

void LevelGrid::set(Cell cell, int type)
{
    if (isUsable(cell.column, cell.row)) {
        _cells[indexOf(cell)] = type;
    }
}

std::vector<LevelGrid::Cell> LevelGrid::filledCells() const
{
    std::vector<Cell> result;
    for (Cell cell : usableCells()) {
        if (filled(cell)) {
            result.push_back(cell);
        }
    }
    return result;
}

int LevelGrid::count() const
{
    return static_cast<int>(filledCells().size());
}

int LevelGrid::rowsUsed() const
{
    const auto cells = filledCells();
    // The last filled cell lies in the lowest used row: for row 9 the result is 15 - 9 = 6, with
    // any empty rows between included.
    return cells.empty() ? 0 : TopRow + 1 - cells.back().row;
}

std::vector<LevelGrid::Cell> LevelGrid::unsecuredCells() const
{
    std::array<bool, Columns * Rows> secured{};
    std::deque<Cell> pending;
    for (int column = 0; column < Columns; ++column) {
        const Cell top{column, TopRow};
        if (at(top) >= 1) {
            secured[indexOf(top)] = true;
            pending.push_back(top);
        }
    }
    while (!pending.empty()) {
        const Cell cell = pending.front();
        pending.pop_front();
        for (Cell n : neighbours(cell)) {
            if (filled(n) && !secured[indexOf(n)]) {
                secured[indexOf(n)] = true;
                pending.push_back(n);
            }
        }
    }
    std::vector<Cell> result;
    for (Cell cell : filledCells()) {
        if (!secured[indexOf(cell)]) {
            result.push_back(cell);
        }
    }
    return result;
}

void LevelGrid::hangFloatingParts()
{
    // The first floating cell is the highest, so filled cells above it are already secured and a
    // stem that meets one secures its part. Call this while cells are Unpainted or coloured: the
    // stem copies the type of its start, and only type 1 or above anchors in the top row.
    for (auto floating = unsecuredCells(); !floating.empty(); floating = unsecuredCells()) {
        addStemAbove(floating.front());
    }
}

bool LevelGrid::widen(int rows)
{
    // Collected first and set afterwards, so new cells do not feed more growth in the same pass: a
    // lone cell in column 5 becomes 4 to 6.
    std::vector<Cell> added;
    for (Cell cell : usableCells()) {
        const bool besideFilled = filled({cell.column - 1, cell.row}) || filled({cell.column + 1, cell.row});
        if (depth(cell.row) < rows && !filled(cell) && besideFilled) {
            added.push_back(cell);
        }
    }
    for (Cell cell : added) {
        set(cell, Unpainted);
    }
    return !added.empty();
}

void LevelGrid::addStemAbove(Cell start)
{
    const double x = across(start.column, start.row);
    Cell cell = start;
    while (cell.row < TopRow) {
        const auto above = upperNeighbours(cell);
        for (Cell n : above) {
            if (filled(n)) {
                return;
            }
        }
        // Below the top row at least one upper neighbour is usable, so front() is valid. The one
        // nearer the start's x wins and a tie goes left: from x = 3 the stem steps to 2.5, then
        // back to 3.
        cell = above.front();
        for (Cell n : above) {
            if (std::abs(across(n.column, n.row) - x) < std::abs(across(cell.column, cell.row) - x)) {
                cell = n;
            }
        }
        set(cell, at(start));
    }
}

MapData LevelGrid::toMapData() const
{
    MapData map;
    for (Cell cell : filledCells()) {
        map.AddObject(at(cell), cell.column, cell.row);
    }
    return map;
}
