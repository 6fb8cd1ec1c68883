#pragma once

#include "board/BoardGrid.h"
#include "board/BubbleKind.h"
#include "board/ShotPhysics.h"

#include "mw/Vec2.h"

#include <optional>
#include <unordered_map>
#include <vector>

// The settled bubbles of one board, without sprites: each bubble's kind, cell
// and place in board space, in the order they joined the board (the order
// that decides which bubble a search finds first), with where the board
// stands (its origin in scene space, its top row, its width, the wall lines,
// the ceiling of a board that never grows past one). It answers the board's
// questions by the game's rules: which bubble a shot touches first, the cell
// a shot settles in, the groups reached through neighbours in the search
// order of the directions, what hangs from the top row, what a landed bubble
// does. Two bubbles are neighbours when their cells are: the links of the
// grid are the cells' own. A game scene keeps one as the truth of its board;
// the automatic players work out what-if shots on copies.
class Board {
public:
    struct Cell {
        BubbleKind kind = BubbleKind::Blank;
        int column = 0;
        int row = 0;
        // The centre in board space.
        mw::Vec2 position;
    };

    // Where the board stands.
    struct Placement {
        int topRow = 0;
        int rowSize = BoardGrid::kColumns;
        mw::Vec2 origin;
        float viewHeight = 0;
        ShotPhysics::WallLines walls;
        std::optional<float> ceilingBoardY;
    };

    // What a bubble that settled does by its kind's landing rule: the bubbles
    // it bursts or recolours (its group, or those within its reach), in search order.
    struct Landing {
        LandingRule rule = LandingRule::Nothing;
        std::vector<int> affected;
        // A plain bubble's group reached the minimum and bursts.
        bool bursts() const;
    };

    Board() = default;
    explicit Board(const Placement& placement);

    const Placement& placement() const { return _placement; }
    void place(const Placement& placement) { _placement = placement; }
    void setOrigin(const mw::Vec2& origin) { _placement.origin = origin; }
    void setTopRow(int row) { _placement.topRow = row; }

    const std::vector<Cell>& cells() const { return _cells; }
    const Cell& cell(int index) const { return _cells[static_cast<std::size_t>(index)]; }
    int count() const { return static_cast<int>(_cells.size()); }
    bool empty() const { return _cells.empty(); }
    // The scene position of a bubble's centre.
    mw::Vec2 centreOf(int index) const { return _placement.origin + cell(index).position; }
    // The lowest centre in scene space, the view height when the board is empty.
    float lowestY() const;
    // Index of the first bubble in the cell, or -1.
    int indexAt(int column, int row) const;
    // The bubble in the neighbour cell of `index` in dir, or -1.
    int neighbour(int index, BoardGrid::RelativePos dir) const;
    // Index of the first bubble a shot at p touches, or -1; none at all below
    // the reach of a board whose lowest centre is `lowestY`.
    int firstInContact(const mw::Vec2& p, float lowestY) const;
    int firstInContact(const mw::Vec2& p) const { return firstInContact(p, lowestY()); }
    // Whether a shot at scene point p that would settle has reached the board's
    // ceiling (and settles where it is); never on a board without one.
    bool reachesCeiling(const mw::Vec2& p) const;
    // The cell a shot that met the board at `contact` settles in.
    mw::Vec2 snapCell(const mw::Vec2& contact, const mw::Vec2& velocity) const;

    // Adds a bubble in the cell, placed where the grid puts it for the board's
    // width; its index (the last).
    int add(BubbleKind kind, int column, int row);
    // Adds a bubble placed at `position` in board space; its index.
    int addAt(BubbleKind kind, int column, int row, const mw::Vec2& position);
    // Takes the bubbles off the board; the others keep their order.
    void remove(std::vector<int> indices);
    void setKind(int index, BubbleKind kind) { _cells[static_cast<std::size_t>(index)].kind = kind; }

    // The bubbles reachable from `start` through neighbours (only of its kind
    // when sameKind), within `depth` search levels (-1: no limit), in search order.
    std::vector<int> linked(int start, bool sameKind, int depth) const;
    // The bubbles that no chain joins to a top-row bubble of a plain colour
    // or a special, in board order.
    std::vector<int> loose() const;
    // What the bubble at `landed` does now that it has settled.
    Landing landingOf(int landed) const;
    // Every bubble of the kind, in board order.
    std::vector<int> ofKind(BubbleKind kind) const;
    // Whether any bubble is of a plain colour.
    bool hasPlainColour() const;

private:
    static long long cellKey(int column, int row);
    void removeOne(int index);
    void collectLinked(int index, bool sameKind, int depth, std::vector<int>& found, std::vector<bool>& seen) const;

    Placement _placement;
    std::vector<Cell> _cells;
    // The first bubble of each cell.
    std::unordered_map<long long, int> _byCell;
};
