#pragma once

#include "tools/levelgen/LevelGrid.h"

#include <bitset>

// LevelOutline is the set of occupied cells of a level, whatever their colours:
// what a player sees as the level's board. Two levels with the same outline, or
// with outlines that are mirror images across the board's centre line, play as
// the same board painted differently.
class LevelOutline {
public:
    static LevelOutline of(const LevelGrid& grid);

    // The outline reflected left to right: a cell at across x moves to 10 - x
    // (column c of an even row to 10 - c, of an odd row to 9 - c).
    LevelOutline mirrored() const;
    // The same cells, or the same cells seen in a mirror.
    bool sameBoardAs(const LevelOutline& other) const;
    bool operator==(const LevelOutline& other) const = default;

private:
    static std::size_t indexOf(LevelGrid::Cell cell);

    std::bitset<LevelGrid::Columns * LevelGrid::Rows> _cells;
};
