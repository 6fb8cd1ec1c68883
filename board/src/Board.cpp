/*
 * Keeps the bubbles in a vector in board order, with a map from cell to index for neighbour
 * lookups. The two must change together, so adding and removing update both, and an index held
 * elsewhere goes stale once an earlier bubble is removed. Searches such as linked() and loose()
 * walk the grid through neighbour(), while contact and snapping hand points to ShotPhysics with
 * the current placement.
 */
#include "board/Board.h"

#include <algorithm>
#include <functional>

bool Board::Landing::bursts() const
{
    // The affected list includes the landed bubble itself, so it counts towards the minimum.
    return rule == LandingRule::BurstsGroup && affected.size() >= BubbleKinds::kMinimumGroup;
}

Board::Board(const Placement& placement) : _placement(placement) {}

float Board::lowestY() const
{
    // Starting from the view height caps the result: an empty board, or one wholly above that
    // height, gives viewHeight.
    float lowest = _placement.viewHeight;
    for (int i = 0; i < count(); ++i) {
        lowest = std::min(lowest, centreOf(i).y);
    }
    return lowest;
}

long long Board::cellKey(int column, int row)
{
    // The cast to unsigned keeps a negative column, such as the left neighbour of column 0, from
    // spreading its sign bits over the row in the upper half.
    return (static_cast<long long>(row) << 32) ^ static_cast<unsigned int>(column);
}

int Board::indexAt(int column, int row) const
{
    const auto found = _byCell.find(cellKey(column, row));
    return found == _byCell.end() ? -1 : found->second;
}

int Board::neighbour(int index, BoardGrid::RelativePos dir) const
{
    const Cell& from = cell(index);
    const mw::Vec2 n = BoardGrid::neighbourCell(dir, from.column, from.row);
    return indexAt(static_cast<int>(n.x), static_cast<int>(n.y));
}

int Board::firstInContact(const mw::Vec2& p, float lowestY) const
{
    if (!ShotPhysics::canReachBoard(p, lowestY)) {
        return -1;
    }
    // The first bubble in board order wins, even when a later one is nearer to the shot.
    for (int i = 0; i < count(); ++i) {
        if (ShotPhysics::isInContact(p, centreOf(i))) {
            return i;
        }
    }
    return -1;
}

bool Board::reachesCeiling(const mw::Vec2& p) const
{
    return _placement.ceilingBoardY && ShotPhysics::reachesCeiling(p - _placement.origin, *_placement.ceilingBoardY);
}

mw::Vec2 Board::snapCell(const mw::Vec2& contact, const mw::Vec2& velocity) const
{
    return ShotPhysics::snapCell(
        contact, velocity, _placement.walls, _placement.rowSize,
        [this](const mw::Vec2& p) { return p - _placement.origin; },
        [this](int column, int row) { return indexAt(column, row) >= 0; });
}

int Board::add(BubbleKind kind, int column, int row)
{
    return addAt(kind, column, row, BoardGrid::positionOfCell(column, row, _placement.rowSize));
}

int Board::addAt(BubbleKind kind, int column, int row, const mw::Vec2& position)
{
    _cells.push_back({kind, column, row, position});
    const int index = count() - 1;
    // emplace leaves an existing entry alone, so when two bubbles share a cell the earlier one
    // stays the one indexAt() finds.
    _byCell.emplace(cellKey(column, row), index);
    return index;
}

void Board::remove(std::vector<int> indices)
{
    // Going from the highest index down keeps the indices still to come valid. Sorting also brings
    // duplicates together for unique: {2, 5, 2} removes 5, then 2 once.
    std::sort(indices.begin(), indices.end(), std::greater<>());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (int i : indices) {
        removeOne(i);
    }
}

void Board::removeOne(int index)
{
    const long long key = cellKey(cell(index).column, cell(index).row);
    _cells.erase(_cells.begin() + index);
    const auto found = _byCell.find(key);
    const bool wasFirst = found != _byCell.end() && found->second == index;
    if (wasFirst) {
        _byCell.erase(found);
    }
    // Entries past the removed index move down with their bubbles: removing 3 turns 5 into 4 and
    // leaves 2 as it is.
    for (auto& [cellOf, at] : _byCell) {
        at -= at > index ? 1 : 0;
    }
    if (!wasFirst) {
        return;
    }
    // Another bubble of the same cell, later in board order, is now the first.
    for (int i = index; i < count(); ++i) {
        if (cellKey(cell(i).column, cell(i).row) == key) {
            _byCell.emplace(key, i);
            return;
        }
    }
}

std::vector<int> Board::linked(int start, bool sameKind, int depth) const
{
    std::vector<int> found;
    std::vector<bool> seen(_cells.size(), false);
    collectLinked(start, sameKind, depth, found, seen);
    return found;
}

void Board::collectLinked(int index, bool sameKind, int depth, std::vector<int>& found, std::vector<bool>& seen) const
{
    // The depth counts the starting bubble, so 4 reaches at most three steps away. A start of -1
    // does not count down to 0, which leaves the seen marks to end the walk.
    if (depth == 0 || seen[static_cast<std::size_t>(index)]) return;
    seen[static_cast<std::size_t>(index)] = true;
    found.push_back(index);
    const BubbleKind kind = cell(index).kind;
    for (int dir = 0; dir < BoardGrid::kDirectionCount; ++dir) {
        const int n = neighbour(index, static_cast<BoardGrid::RelativePos>(dir));
        if (n >= 0 && (!sameKind || cell(n).kind == kind)) {
            collectLinked(n, sameKind, depth - 1, found, seen);
        }
    }
}

std::vector<int> Board::loose() const
{
    std::vector<bool> secured(_cells.size(), false);
    std::vector<int> pending;
    for (int i = 0; i < count(); ++i) {
        // Support starts from the top row's bubbles other than Blank; a Blank still passes support
        // on once the walk reaches it.
        if (cell(i).row == _placement.topRow && cell(i).kind != BubbleKind::Blank) pending.push_back(i);
    }
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        if (secured[static_cast<std::size_t>(index)]) continue;
        secured[static_cast<std::size_t>(index)] = true;
        for (int dir = 0; dir < BoardGrid::kDirectionCount; ++dir) {
            const int n = neighbour(index, static_cast<BoardGrid::RelativePos>(dir));
            if (n >= 0 && !secured[static_cast<std::size_t>(n)]) pending.push_back(n);
        }
    }
    std::vector<int> result;
    for (int i = 0; i < count(); ++i) {
        if (!secured[static_cast<std::size_t>(i)]) result.push_back(i);
    }
    return result;
}

Board::Landing Board::landingOf(int landed) const
{
    const BubbleKindInfo& kind = BubbleKinds::info(cell(landed).kind);
    switch (kind.landing) {
    case LandingRule::BurstsGroup:
        return {kind.landing, linked(landed, true, -1)};
    case LandingRule::Recolours:
    case LandingRule::Destroys:
        // Neighbours of any kind are linked here, unlike in a burst, out to the reach in the kind
        // table.
        return {kind.landing, linked(landed, false, kind.reach)};
    case LandingRule::Nothing:
        break;
    }
    return {};
}

std::vector<int> Board::ofKind(BubbleKind kind) const
{
    std::vector<int> found;
    for (int i = 0; i < count(); ++i) {
        if (cell(i).kind == kind) found.push_back(i);
    }
    return found;
}

bool Board::hasPlainColour() const
{
    return std::any_of(_cells.begin(), _cells.end(),
                       [](const Cell& c) { return BubbleKinds::info(c.kind).plainColour; });
}
