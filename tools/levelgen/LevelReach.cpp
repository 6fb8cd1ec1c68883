/*
 * Explores a board by breadth-first search from the bottom row upwards to find where shots can
 * settle, and simulates bursts on copies of the grid. restingCells() is the base of both
 * questions: clearedByOneShot() tries a single bubble in each resting cell, while stranded()
 * bursts everything within reach, drops what hangs loose and searches again until a round finds
 * nothing.
 */
#include "tools/levelgen/LevelReach.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

namespace {

using Cell = LevelGrid::Cell;

bool isPlain(int type)
{
    return type >= 1 && type < LevelGrid::FirstSpecial;
}

// Gives cells an ordering, so that they can be kept in a std::set.
std::pair<int, int> key(Cell cell)
{
    return {cell.column, cell.row};
}

} // namespace

bool LevelReach::passable(const LevelGrid& grid, Cell cell)
{
    if (grid.filled(cell)) {
        return false;
    }
    const bool oddRow = cell.row % 2 != 0;
    const int lastColumn = oddRow ? LevelGrid::Columns - 2 : LevelGrid::Columns - 1;
    // In an even row this is column 10, which needs column 9 empty; in an odd row it is column 9,
    // which needs column 8 empty.
    if (cell.column == lastColumn) {
        return !grid.filled({cell.column - 1, cell.row});
    }
    if (cell.column == 0 && !oddRow) {
        return !grid.filled({1, cell.row});
    }
    return true;
}

std::vector<Cell> LevelReach::onwardCells(Cell cell)
{
    std::vector<Cell> next = LevelGrid::upperNeighbours(cell);
    if (cell.row != LevelGrid::TopRow) {
        for (Cell side : {Cell{cell.column - 1, cell.row}, Cell{cell.column + 1, cell.row}}) {
            if (LevelGrid::isUsable(side.column, side.row)) {
                next.push_back(side);
            }
        }
    }
    return next;
}

std::vector<Cell> LevelReach::restingCells(const LevelGrid& grid)
{
    // `passed` holds cells a shot can travel through, `resting` those it can stop in. Narrow cells
    // may be in the second without being in the first.
    std::set<std::pair<int, int>> passed;
    std::set<std::pair<int, int>> resting;
    std::deque<Cell> pending;
    for (int column = 0; column < LevelGrid::Columns; ++column) {
        const Cell start{column, 0};
        if (LevelGrid::isUsable(column, 0) && passable(grid, start)) {
            passed.insert(key(start));
            pending.push_back(start);
        }
    }
    std::vector<Cell> result;
    auto rest = [&](Cell cell) {
        if (resting.insert(key(cell)).second) {
            result.push_back(cell);
        }
    };
    while (!pending.empty()) {
        const Cell cell = pending.front();
        pending.pop_front();
        rest(cell);
        for (Cell n : onwardCells(cell)) {
            if (grid.filled(n)) {
                continue;
            }
            // A narrow cell still takes a shot that comes up to it.
            rest(n);
            // The passable test runs first, so only cells that can be travelled through are
            // marked. Each is queued once, which ends the search.
            if (passable(grid, n) && passed.insert(key(n)).second) {
                pending.push_back(n);
            }
        }
    }
    return result;
}

int LevelReach::burstGroup(LevelGrid& board, Cell start)
{
    const int colour = board.at(start);
    if (!isPlain(colour)) {
        return 0;
    }
    std::deque<Cell> pending{start};
    // Cells are emptied as they are queued, not when they are taken out, so a bubble with several
    // neighbours in the group is counted once.
    board.set(start, LevelGrid::Empty);
    int burst = 1;
    while (!pending.empty()) {
        const Cell cell = pending.front();
        pending.pop_front();
        for (Cell n : LevelGrid::neighbours(cell)) {
            if (board.at(n) == colour) {
                board.set(n, LevelGrid::Empty);
                pending.push_back(n);
                ++burst;
            }
        }
    }
    return burst;
}

bool LevelReach::clearedByOneShot(const LevelGrid& grid)
{
    // The count includes the shot itself, so it must join at least two bubbles of its colour.
    constexpr int SmallestBurst = 3;
    for (Cell resting : restingCells(grid)) {
        std::set<int> coloursAround;
        for (Cell n : LevelGrid::neighbours(resting)) {
            if (isPlain(grid.at(n))) {
                coloursAround.insert(grid.at(n));
            }
        }
        // Other colours need no trial: the shot would form a group of one.
        for (int colour : coloursAround) {
            LevelGrid board = grid;
            board.set(resting, colour);
            if (burstGroup(board, resting) < SmallestBurst) {
                continue;
            }
            // Every bubble left must be loose; this also holds when the burst left none, as 0
            // equals 0.
            if (board.unsecuredCells().size() == static_cast<std::size_t>(board.count())) {
                return true;
            }
        }
    }
    return false;
}

std::vector<Cell> LevelReach::stranded(const LevelGrid& grid)
{
    LevelGrid board = grid;
    for (;;) {
        std::set<std::pair<int, int>> resting;
        for (Cell cell : restingCells(board)) {
            resting.insert(key(cell));
        }
        // The cells are gathered before any burst, so the whole round works from the same resting
        // cells. Each round with a burstable cell removes at least one bubble, so the loop ends.
        std::vector<Cell> burstable;
        for (Cell cell : board.filledCells()) {
            const auto around = LevelGrid::neighbours(cell);
            if (isPlain(board.at(cell)) &&
                std::any_of(around.begin(), around.end(), [&](Cell n) { return resting.count(key(n)) > 0; })) {
                burstable.push_back(cell);
            }
        }
        if (burstable.empty()) {
            return board.filledCells();
        }
        for (Cell cell : burstable) {
            // The returned size is ignored, because here a group of any size may be burst.
            burstGroup(board, cell);
        }
        for (Cell cell : board.unsecuredCells()) {
            board.set(cell, LevelGrid::Empty);
        }
    }
}
