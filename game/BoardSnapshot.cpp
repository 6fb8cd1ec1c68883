/*
 * Copies a scene's bubbles into a list and answers contact, snapping, grouping and support
 * questions on it. The list and the cell map are filled together and kept in step by add and
 * remove, and neighbour searches go through the map, so they meet only bubbles still present.
 * Removal marks an entry absent instead of erasing it, so an index stays valid for the snapshot's
 * life.
 */
#include "game/BoardSnapshot.h"

#include "game/GameScene.h"

#include <algorithm>

BoardSnapshot BoardSnapshot::of(const GameScene& scene)
{
    BoardSnapshot snapshot;
    for (const mw::RefPtr<Bubble>& b : scene.boardBubbles) {
        snapshot.cells.push_back({b->bubbleType, b->column, b->row, scene.sceneCentreOf(b), true});
        snapshot.index(static_cast<int>(snapshot.cells.size()) - 1);
    }
    snapshot.topRow = scene.rowCount - 1;
    snapshot.rowSize = scene.rowSize;
    snapshot.origin = scene.boardNode->convertToWorldSpace(mw::Vec2::ZERO);
    snapshot.viewHeight = scene.visibleSize.height;
    snapshot.walls = scene.wallLines();
    snapshot.ceilingBoardY = scene.shotCeilingBoardY();
    return snapshot;
}

float BoardSnapshot::lowestY() const
{
    // Starting from the view height caps the result there, even when the bubbles present all sit
    // higher.
    float lowest = viewHeight;
    for (const Cell& cell : cells) {
        if (cell.present && cell.centre.y < lowest) lowest = cell.centre.y;
    }
    return lowest;
}

long long BoardSnapshot::cellKey(int column, int row)
{
    // The row fills the high 32 bits and the column the low ones: (3, 2) gives 0x200000003. The
    // unsigned cast keeps a column of -1 from spreading its sign bits over the row.
    return (static_cast<long long>(row) << 32) ^ static_cast<unsigned int>(column);
}

void BoardSnapshot::index(int i)
{
    const Cell& cell = cells[static_cast<std::size_t>(i)];
    byCell.emplace(cellKey(cell.column, cell.row), i); // the first bubble of a cell is the one found
}

int BoardSnapshot::indexAt(int column, int row) const
{
    const auto found = byCell.find(cellKey(column, row));
    return found == byCell.end() ? -1 : found->second;
}

int BoardSnapshot::firstInContact(const mw::Vec2& p) const
{
    // Removed bubbles stay in the list, so they report a centre far outside any view where no shot
    // can touch them. The result points into `cells`, which is why subtracting its start gives the
    // index.
    const Cell* met = ShotPhysics::firstInContact(
        p, lowestY(), cells, [](const Cell& c) { return c.present ? c.centre : mw::Vec2(-1e9f, -1e9f); });
    return met ? static_cast<int>(met - cells.data()) : -1;
}

bool BoardSnapshot::reachesCeiling(const mw::Vec2& p) const
{
    return ceilingBoardY && ShotPhysics::reachesCeiling(p - origin, *ceilingBoardY);
}

mw::Vec2 BoardSnapshot::snapCell(const mw::Vec2& contact, const mw::Vec2& velocity) const
{
    // Snapping works in board space, so the first callback takes the origin off scene points; the
    // second treats a cell as taken when the map finds a bubble in it.
    return ShotPhysics::snapCell(
        contact, velocity, walls, rowSize, [this](const mw::Vec2& p) { return p - origin; },
        [this](int column, int row) { return indexAt(column, row) >= 0; });
}

int BoardSnapshot::add(int type, int column, int row)
{
    // The push can move the list in memory, so no reference to a Cell may be held across a call.
    cells.push_back({type, column, row, origin + BoardGrid::positionOfCell(column, row, rowSize), true});
    index(static_cast<int>(cells.size()) - 1);
    return static_cast<int>(cells.size()) - 1;
}

void BoardSnapshot::remove(const std::vector<int>& indices)
{
    for (int i : indices) {
        Cell& cell = cells[static_cast<std::size_t>(i)];
        cell.present = false;
        const auto found = byCell.find(cellKey(cell.column, cell.row));
        // The map entry goes only if it names this bubble; another bubble indexed for the same
        // cell keeps its entry.
        if (found != byCell.end() && found->second == i) byCell.erase(found);
    }
}

int BoardSnapshot::count() const
{
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const Cell& c) { return c.present; }));
}

std::vector<int> BoardSnapshot::neighboursOf(int index) const
{
    const Cell& cell = cells[static_cast<std::size_t>(index)];
    std::vector<int> found;
    for (int dir = 0; dir < BoardGrid::kDirectionCount; ++dir) {
        const mw::Vec2 n = BoardGrid::neighbourCell(dir, cell.column, cell.row);
        // The result has six entries in direction order, with -1 for an empty cell, so callers
        // must test before indexing.
        found.push_back(indexAt(static_cast<int>(n.x), static_cast<int>(n.y)));
    }
    return found;
}

std::vector<int> BoardSnapshot::linked(int start, bool sameType, int depth) const
{
    std::vector<int> found;
    std::vector<bool> seen(cells.size(), false);
    collectLinked(start, sameType, depth, found, seen);
    return found;
}

void BoardSnapshot::collectLinked(int index, bool sameType, int depth, std::vector<int>& found,
                                  std::vector<bool>& seen) const
{
    // Depth counts down to 0: 1 gives only the start, 2 adds its neighbours. A start of -1 moves
    // away from 0, so only the seen marks end that search. A bubble reached once is not expanded
    // again by a shorter path, so direction order affects a limited search.
    if (depth == 0 || seen[static_cast<std::size_t>(index)]) return;
    seen[static_cast<std::size_t>(index)] = true;
    found.push_back(index);
    const int type = cells[static_cast<std::size_t>(index)].type;
    for (int n : neighboursOf(index)) {
        if (n >= 0 && (!sameType || cells[static_cast<std::size_t>(n)].type == type)) {
            collectLinked(n, sameType, depth - 1, found, seen);
        }
    }
}

std::vector<int> BoardSnapshot::loose() const
{
    std::vector<bool> secured(cells.size(), false);
    std::vector<int> pending;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A blank in the top row holds nothing up by itself, though a chain from a coloured bubble
        // may still pass through it.
        if (cells[i].present && cells[i].row == topRow && cells[i].type >= 1) pending.push_back(static_cast<int>(i));
    }
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        // A bubble can be queued by several neighbours before its turn comes, so repeats are
        // dropped here.
        if (secured[static_cast<std::size_t>(index)]) continue;
        secured[static_cast<std::size_t>(index)] = true;
        for (int n : neighboursOf(index)) {
            if (n >= 0 && !secured[static_cast<std::size_t>(n)]) pending.push_back(n);
        }
    }
    std::vector<int> result;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].present && !secured[i]) result.push_back(static_cast<int>(i));
    }
    return result;
}
