/*
 * Converts between grid cells and board points and finds the neighbours of a cell. Rows count
 * upward and odd rows sit half a cell to the right; rowShift() supplies that shift to the
 * position, lookup and neighbour code alike, so the three stay in agreement.
 * nearestAvailableCell() joins lookup and neighbours to find a free cell.
 */
#include "board/BoardGrid.h"

#include <cstdlib>

namespace {

// Rounds a truncated coordinate to a multiple of `step`: a remainder below two
// thirds of the step is taken off, a larger one is added (the remainder keeps
// the coordinate's sign, so negative values round toward zero first).
int roundToStep(int value, int step)
{
    // With a step of 30 the threshold is 20, so 49 becomes 30 and 50 becomes 70. The caller's
    // integer division by 30 then gives 1 and 2; the result is meant to be used with that
    // division.
    const int remainder = value % step;
    const float threshold = 2.0f * static_cast<float>(step) / 3.0f;
    return static_cast<float>(remainder) < threshold ? value - remainder : value + remainder;
}

} // namespace

int BoardGrid::rowShift(int row)
{
    // In C++ -1 % 2 is -1, so abs is needed for odd rows below zero to shift like those above it.
    return std::abs(row % 2);
}

mw::Vec2 BoardGrid::positionOfCell(int column, int row, int rowSize)
{
    const float x = static_cast<float>(column) * kCellWidth + static_cast<float>(rowShift(row)) * kCellWidth / 2 -
                    kCellWidth * static_cast<float>(rowSize) / 2 + kCellWidth / 4;
    return {x, static_cast<float>(row) * kRowHeight};
}

BoardGrid::Sides BoardGrid::sides(int rowSize, float viewWidth, float inset)
{
    const float halfRow = static_cast<float>(rowSize / 2) * kCellWidth;
    return {viewWidth / 2 - halfRow - kCellWidth + inset, viewWidth / 2 + halfRow + kCellWidth - inset};
}

mw::Vec2 BoardGrid::cellAtPosition(const mw::Vec2& point)
{
    const int step = static_cast<int>(kRowHeight);
    // The row is found first because the column depends on that row's shift.
    const int row = roundToStep(static_cast<int>(point.y), step) / step;
    const float shifted = point.x + kCellWidth * kColumns / 2 - static_cast<float>(rowShift(row)) * kCellWidth / 2;
    const int columnStep = static_cast<int>(kCellWidth);
    const int column = roundToStep(static_cast<int>(shifted), columnStep) / columnStep;
    return {static_cast<float>(column), static_cast<float>(row)};
}

mw::Vec2 BoardGrid::neighbourCell(int dir, int column, int row)
{
    // From (3, 0) the two upper neighbours are (2, 1) and (3, 1); from (3, 1), in a shifted row,
    // they are (3, 2) and (4, 2).
    const int shift = rowShift(row);
    int c = column;
    int r = row;
    switch (dir) {
    case TopLeft:
        c = column + shift - 1;
        r = row + 1;
        break;
    case TopRight:
        c = column + shift;
        r = row + 1;
        break;
    case BottomLeft:
        c = column + shift - 1;
        r = row - 1;
        break;
    case BottomRight:
        c = column + shift;
        r = row - 1;
        break;
    case Left:
        c = column - 1;
        break;
    case Right:
        c = column + 1;
        break;
    default:
        break;
    }
    return {static_cast<float>(c), static_cast<float>(r)};
}

BoardGrid::RelativePos BoardGrid::opposite(RelativePos dir)
{
    switch (dir) {
    case TopLeft:
        return BottomRight;
    case TopRight:
        return BottomLeft;
    case BottomLeft:
        return TopRight;
    case BottomRight:
        return TopLeft;
    case Left:
        return Right;
    case Right:
        return Left;
    }
    return dir;
}

mw::Vec2 BoardGrid::nearestAvailableCell(const mw::Vec2& point, const Occupancy& occupied)
{
    const mw::Vec2 cell = cellAtPosition(point);
    const int column = static_cast<int>(cell.x);
    const int row = static_cast<int>(cell.y);
    // The first free neighbour in direction order is taken, not the closest one. With none free,
    // the point's own cell comes back, occupied or not.
    for (int dir = 0; dir < kDirectionCount; ++dir) {
        const mw::Vec2 neighbour = neighbourCell(dir, column, row);
        const int c = static_cast<int>(neighbour.x);
        const int r = static_cast<int>(neighbour.y);
        if (isColumnOnBoard(c) && !occupied(c, r)) {
            return neighbour;
        }
    }
    return cell;
}
