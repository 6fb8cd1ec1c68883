#pragma once

#include "board/BoardGrid.h"
#include "board/BubbleKind.h"
#include "board/ShotPhysics.h"

#include "mw/Vec2.h"

#include <optional>
#include <unordered_map>
#include <vector>

// The settled bubbles of one board, without sprites: each bubble's kind, cell,
// power and scene centre, in the order they joined the board, with where the
// board stands (its origin in scene space, its top row, its width, the wall
// lines, the ceiling of a board that never grows past one). It answers the
// board's questions by the game's rules: which bubble a shot touches first,
// the cell a shot settles in, the groups reached through neighbours in the
// search order of the directions, what hangs from the top row, what a landed
// bubble does. Removing a bubble keeps its slot (marked absent), so indices
// stay valid while a move is worked out.
class Board {
public:
    struct Cell {
        BubbleKind kind = BubbleKind::Blank;
        int column = 0;
        int row = 0;
        int power = 0;
        mw::Vec2 centre;
        bool present = true;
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
    const std::vector<Cell>& cells() const { return _cells; }
    const Cell& cell(int index) const { return _cells[static_cast<std::size_t>(index)]; }
    // The bubbles present.
    int count() const;
    // The lowest centre among the bubbles present, the view height when none is.
    float lowestY() const;
    // Index of the bubble present in the cell, or -1.
    int indexAt(int column, int row) const;
    // Index of the first bubble present that a shot at p touches, or -1.
    int firstInContact(const mw::Vec2& p) const;
    // Whether a shot at scene point p that would settle has reached the board's
    // ceiling (and settles where it is); never on a board without one.
    bool reachesCeiling(const mw::Vec2& p) const;
    // The cell a shot that met the board at `contact` settles in.
    mw::Vec2 snapCell(const mw::Vec2& contact, const mw::Vec2& velocity) const;

    // Adds a bubble in the cell, centred where the grid puts it; its index.
    int add(BubbleKind kind, int column, int row, int power = 0);
    // Adds a bubble with the centre it has on the screen; its index.
    int addAt(BubbleKind kind, int column, int row, int power, const mw::Vec2& centre);
    void remove(const std::vector<int>& indices);

    // The bubbles reachable from `start` through neighbours (only of its kind
    // when sameKind), within `depth` search levels (-1: no limit), in search order.
    std::vector<int> linked(int start, bool sameKind, int depth) const;
    // The bubbles present that no chain joins to a top-row bubble of a plain
    // colour or a special, in board order.
    std::vector<int> loose() const;
    // What the bubble at `landed` does now that it has settled.
    Landing landingOf(int landed) const;
    // Every bubble present of the kind.
    std::vector<int> ofKind(BubbleKind kind) const;

private:
    static long long cellKey(int column, int row);
    void index(int i);
    void collectLinked(int index, bool sameKind, int depth, std::vector<int>& found, std::vector<bool>& seen) const;
    std::vector<int> neighboursOf(int index) const;

    Placement _placement;
    std::vector<Cell> _cells;
    // Where each present bubble's cell is in `_cells`.
    std::unordered_map<long long, int> _byCell;
};
