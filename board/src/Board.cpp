#include "board/Board.h"

#include <algorithm>

bool Board::Landing::bursts() const
{
    return rule == LandingRule::BurstsGroup && affected.size() >= BubbleKinds::kMinimumGroup;
}

Board::Board(const Placement& placement) : _placement(placement) {}

float Board::lowestY() const
{
    float lowest = _placement.viewHeight;
    for (const Cell& cell : _cells) {
        if (cell.present && cell.centre.y < lowest) lowest = cell.centre.y;
    }
    return lowest;
}

long long Board::cellKey(int column, int row)
{
    return (static_cast<long long>(row) << 32) ^ static_cast<unsigned int>(column);
}

void Board::index(int i)
{
    const Cell& cell = _cells[static_cast<std::size_t>(i)];
    _byCell.emplace(cellKey(cell.column, cell.row), i); // the first bubble of a cell is the one found
}

int Board::indexAt(int column, int row) const
{
    const auto found = _byCell.find(cellKey(column, row));
    return found == _byCell.end() ? -1 : found->second;
}

int Board::firstInContact(const mw::Vec2& p) const
{
    const Cell* met = ShotPhysics::firstInContact(
        p, lowestY(), _cells, [](const Cell& c) { return c.present ? c.centre : mw::Vec2(-1e9f, -1e9f); });
    return met ? static_cast<int>(met - _cells.data()) : -1;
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

int Board::add(BubbleKind kind, int column, int row, int power)
{
    return addAt(kind, column, row, power,
                 _placement.origin + BoardGrid::positionOfCell(column, row, _placement.rowSize));
}

int Board::addAt(BubbleKind kind, int column, int row, int power, const mw::Vec2& centre)
{
    _cells.push_back({kind, column, row, power, centre, true});
    index(static_cast<int>(_cells.size()) - 1);
    return static_cast<int>(_cells.size()) - 1;
}

void Board::remove(const std::vector<int>& indices)
{
    for (int i : indices) {
        Cell& cell = _cells[static_cast<std::size_t>(i)];
        cell.present = false;
        const auto found = _byCell.find(cellKey(cell.column, cell.row));
        if (found != _byCell.end() && found->second == i) _byCell.erase(found);
    }
}

int Board::count() const
{
    return static_cast<int>(std::count_if(_cells.begin(), _cells.end(), [](const Cell& c) { return c.present; }));
}

std::vector<int> Board::neighboursOf(int index) const
{
    const Cell& from = cell(index);
    std::vector<int> found;
    for (int dir = 0; dir < BoardGrid::kDirectionCount; ++dir) {
        const mw::Vec2 n = BoardGrid::neighbourCell(dir, from.column, from.row);
        found.push_back(indexAt(static_cast<int>(n.x), static_cast<int>(n.y)));
    }
    return found;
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
    if (depth == 0 || seen[static_cast<std::size_t>(index)]) return;
    seen[static_cast<std::size_t>(index)] = true;
    found.push_back(index);
    const BubbleKind kind = cell(index).kind;
    for (int n : neighboursOf(index)) {
        if (n >= 0 && (!sameKind || cell(n).kind == kind)) {
            collectLinked(n, sameKind, depth - 1, found, seen);
        }
    }
}

std::vector<int> Board::loose() const
{
    std::vector<bool> secured(_cells.size(), false);
    std::vector<int> pending;
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        const Cell& c = _cells[i];
        if (c.present && c.row == _placement.topRow && c.kind != BubbleKind::Blank) pending.push_back(static_cast<int>(i));
    }
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        if (secured[static_cast<std::size_t>(index)]) continue;
        secured[static_cast<std::size_t>(index)] = true;
        for (int n : neighboursOf(index)) {
            if (n >= 0 && !secured[static_cast<std::size_t>(n)]) pending.push_back(n);
        }
    }
    std::vector<int> result;
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        if (_cells[i].present && !secured[i]) result.push_back(static_cast<int>(i));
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
        return {kind.landing, linked(landed, false, kind.reach)};
    case LandingRule::Nothing:
        break;
    }
    return {};
}

std::vector<int> Board::ofKind(BubbleKind kind) const
{
    std::vector<int> found;
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        if (_cells[i].present && _cells[i].kind == kind) found.push_back(static_cast<int>(i));
    }
    return found;
}
