#pragma once

#include "puzzle/MapData.h"

#include <array>
#include <vector>

// LevelGrid is the board of a puzzle level while it is designed: 11 columns by
// 15 rows, each cell empty or holding a bubble type id (Unpainted marks a cell
// of the shape that has no colour yet). Rows count upward as on the board: row
// 14 is the top row the level hangs from. Odd rows sit half a cell to the right,
// so the last cell of an odd row lies under the right wall and is never used.
// Positions for shape drawing are in cell widths: across() runs 0..10 with the
// centre line at 5, down() grows from 0 at the top row by 32/35 per row.
class LevelGrid {
public:
    struct Cell {
        int column;
        int row;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    static constexpr int Columns = MapData::Columns;
    static constexpr int Rows = MapData::Rows;
    static constexpr int TopRow = Rows - 1;
    static constexpr int Empty = -1;
    static constexpr int Blank = BubbleKinds::id(BubbleKind::Blank);
    static constexpr int FirstSpecial = BubbleKinds::id(BubbleKinds::kFirstSpecial);
    static constexpr int Unpainted = 99;

    static bool isUsable(int column, int row);
    static double across(int column, int row);
    static double down(int row);
    static int depth(int row) { return TopRow - row; }
    // The usable cells around a cell, through the six board directions.
    static std::vector<Cell> neighbours(Cell cell);
    static std::vector<Cell> upperNeighbours(Cell cell);
    static std::vector<Cell> lowerNeighbours(Cell cell);
    static std::vector<Cell> usableCells();

    LevelGrid();

    int at(Cell cell) const;
    bool filled(Cell cell) const { return at(cell) != Empty; }
    void set(Cell cell, int type);
    // Filled cells from the top row down, left to right within a row.
    std::vector<Cell> filledCells() const;
    int count() const;
    // Rows from the top row down to the lowest filled one; 0 when empty.
    int rowsUsed() const;

    // Cells that no chain of filled cells joins to a top-row bubble of type 1
    // or above: the ones the board would drop on the first check.
    std::vector<Cell> unsecuredCells() const;
    // Gives every floating part a stem of cells straight up to the part above
    // it or to the top row, so the whole shape hangs from row 14.
    void hangFloatingParts();
    // Fills every empty cell in the top `rows` rows that has a filled cell
    // beside it in its row, so strokes grow one cell wider on each side.
    // False when nothing was added.
    bool widen(int rows);

    MapData toMapData() const;

private:
    static std::size_t indexOf(Cell cell);
    void addStemAbove(Cell start);

    std::array<int, Columns * Rows> _cells;
};
