#pragma once

#include "tools/levelgen/LevelGrid.h"

#include <vector>

// LevelReach asks whether a level can be cleared at all, by a player who may
// burst the group of any coloured bubble that a shot can come to rest beside. A shot climbs
// from below through empty cells: up to either cell above, or sideways along a
// row (not along the top row, where it settles under the ceiling at once). A
// cell beside a wall is too narrow to pass while the cell next to it in the row
// is filled (the first and last cells of even rows, the last of odd rows),
// though a shot that comes up to it can still settle there.
// Bursting opens cells and drops whatever no longer hangs from the top row, so
// the play is repeated until nothing more can be burst. Blanks and specials
// never burst; they leave only by falling.
class LevelReach {
public:
    // The cells that would never leave the board: empty when the level can be cleared.
    static std::vector<LevelGrid::Cell> stranded(const LevelGrid& grid);
    // The empty cells a shot can come to rest in on this board.
    static std::vector<LevelGrid::Cell> restingCells(const LevelGrid& grid);
    // Whether one shot can empty the board: a bubble of some colour coming to
    // rest where it bursts a group whose going drops everything else.
    static bool clearedByOneShot(const LevelGrid& grid);

private:
    static bool passable(const LevelGrid& grid, LevelGrid::Cell cell);
    // Where a shot in the cell can move next: up, or sideways below the top row.
    static std::vector<LevelGrid::Cell> onwardCells(LevelGrid::Cell cell);
    // Empties the same-coloured group around the cell, as a burst there does,
    // and returns how many bubbles it held.
    static int burstGroup(LevelGrid& board, LevelGrid::Cell start);
};
