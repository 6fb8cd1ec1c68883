#pragma once

#include "mw/Vec2.h"

#include <functional>

// The arithmetic of the board's grid: offset rows of 11 cells, rows growing
// upward, odd rows (negative ones too) shifted half a cell to the right. A cell
// is (column, row); positions are in the board node's space, row r at y = 32 r.
// Cells travel as points of floats holding integers, as the scene passes them.
// Everything here is a pure function, shared by the scene and by anything that
// traces shots on a copy of the board.
class BoardGrid {
public:
    // The six neighbour directions, in the order every search walks them.
    enum RelativePos { TopLeft = 0, TopRight, BottomLeft, BottomRight, Left, Right };
    static constexpr int kDirectionCount = 6;

    static constexpr float kCellWidth = 35;
    static constexpr float kRowHeight = 32;
    static constexpr int kColumns = 11;

    // |row mod 2| with the remainder taking the sign of the row: 1 for odd rows.
    static int rowShift(int row);
    // The centre of a cell, for a board of rowSize columns.
    static mw::Vec2 positionOfCell(int column, int row, int rowSize);
    // The cell under a point, by the grid's rounding rule; not limited to the
    // board's columns.
    static mw::Vec2 cellAtPosition(const mw::Vec2& point);
    // The neighbour cell of (column, row) in dir; any other dir gives the cell.
    static mw::Vec2 neighbourCell(int dir, int column, int row);
    static RelativePos opposite(RelativePos dir);
    static bool isColumnOnBoard(int column) { return column >= 0 && column < kColumns; }

    // How far inside the side lines the bounds of a shot's centre lie.
    static constexpr float kBoundInset = 15;
    // The x of the left and the right side of a board of rowSize columns
    // centred in a view `viewWidth` wide: a cell beyond the outer cells, then
    // `inset` points back in (kBoundInset for the bounds).
    struct Sides {
        float left = 0;
        float right = 0;
    };
    static Sides sides(int rowSize, float viewWidth, float inset);

    // Whether a cell holds a bubble.
    using Occupancy = std::function<bool(int column, int row)>;
    // The first neighbour (in direction order) of the cell under point that lies
    // on the board and is free; that cell itself when none is.
    static mw::Vec2 nearestAvailableCell(const mw::Vec2& point, const Occupancy& occupied);
};
