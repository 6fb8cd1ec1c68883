#pragma once

#include "game/BoardGrid.h"
#include "game/ShotPhysics.h"

#include "mw/Vec2.h"

#include <optional>
#include <unordered_map>
#include <vector>

class GameScene;

// A copy of a game scene's board that can be changed freely: every settled
// bubble's kind, cell and scene centre, in the scene's list order, with the
// scene's wall lines, board origin and ceiling. It answers the board's questions by the
// scene's own rules (first contact, the snapping walk-back, groups by the
// neighbour order, what hangs from the top row), so what-if shots can be played
// on it without touching the scene.
class BoardSnapshot {
public:
    struct Cell {
        int type = 0;
        int column = 0;
        int row = 0;
        mw::Vec2 centre;
        bool present = true;
    };

    static BoardSnapshot of(const GameScene& scene);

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
    // Adds a bubble in the cell; its index.
    int add(int type, int column, int row);
    void remove(const std::vector<int>& indices);
    // The bubbles reachable from `start` through neighbours (only of its kind
    // when sameType), within `depth` search levels (-1: no limit), in the
    // scene's search order.
    std::vector<int> linked(int start, bool sameType, int depth) const;
    // The bubbles present that no chain joins to a top-row bubble of kind 1 or above.
    std::vector<int> loose() const;
    int count() const;

    // Read freely; change only through add and remove.
    std::vector<Cell> cells;
    int topRow = 0;
    int rowSize = BoardGrid::kColumns;
    mw::Vec2 origin;
    float viewHeight = 0;
    ShotPhysics::WallLines walls;
    std::optional<float> ceilingBoardY;

private:
    // Where each present bubble's cell is in `cells`.
    std::unordered_map<long long, int> byCell;

    static long long cellKey(int column, int row);
    void index(int i);
    void collectLinked(int index, bool sameType, int depth, std::vector<int>& found, std::vector<bool>& seen) const;
    std::vector<int> neighboursOf(int index) const;
};
