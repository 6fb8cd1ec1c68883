#include "board/TimerRules.h"

#include "board/Game.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kFallRow = -20;
constexpr float kDesignHeight = 800;
constexpr float kRowHeight = BoardGrid::kRowHeight;
constexpr int kParkedRows = 10;
constexpr float kGlideStep = 3;
constexpr int kFewBubbles = 10;

struct TimerSetup {
    int colors;
    int rows;
};

TimerSetup setupFor(int difficulty)
{
    switch (difficulty) {
    case 1:
        return {5, 30};
    case 2:
        return {7, 16};
    default:
        return {4, 20};
    }
}

} // namespace

TimerRules::TimerRules(int difficulty)
{
    const TimerSetup setup = setupFor(difficulty);
    _colors = setup.colors;
    _totalRows = setup.rows;
}

void TimerRules::setUp(Game& game)
{
    game.dealer().setColorCount(_colors);
    game.setWallsFor(BoardGrid::kColumns);
    _rowsLeft = _totalRows;
    _lowestRow = 0;
}

std::optional<float> TimerRules::shotCeilingBoardY() const
{
    return kRowHeight * static_cast<float>(_totalRows) - kRowHeight - kRowHeight / 4;
}

void TimerRules::stepBoard(Game& game, float)
{
    game.counters().setScoreMultiplier(1);
    scanBoard(game);
    const int landed = game.flyUnderCeiling(*shotCeilingBoardY());
    if (landed >= 0) {
        resolveLanding(game, landed);
    }
    const bool changed = game.serveRequests();
    if (changed && !game.board().empty() && game.board().count() <= kFewBubbles) {
        game.keepBulletsPlayable();
    }
    game.reloadAfterSettling(landed >= 0);
    if (game.board().empty()) {
        _lowestRow = _totalRows;
    }
    _rowsLeft = _totalRows - _lowestRow;
    if (game.started() && _rowsLeft == 0) {
        game.win();
        return;
    }
    descend(game);
    if (game.dealer().rowCount() < _totalRows && game.needNewRow()) {
        game.addRow();
    }
}

void TimerRules::scanBoard(Game& game)
{
    game.measureBoard(game.view().height, kHoldLine);
    _lowestRow = _totalRows;
    for (const Board::Cell& cell : game.board().cells()) {
        _lowestRow = std::min(_lowestRow, cell.row);
    }
}

void TimerRules::resolveLanding(Game& game, int landed)
{
    const Board::Cell cell = game.board().cell(landed);
    if (!BubbleKinds::info(cell.kind).plainColour) {
        return;
    }
    if (game.collectLanding(landed).bursts()) {
        game.counters().requestBurst();
    } else if (cell.row < kFallRow) {
        game.dropAtOnce(landed);
    }
}

void TimerRules::descend(Game& game)
{
    const bool holdLowestRow =
        _lowestRow < _totalRows - kParkedRows || game.lowestBubbleY() + kRowHeight / 2 <= kHoldLine;
    const int target = holdLowestRow ? static_cast<int>(-static_cast<float>(_lowestRow) * kRowHeight + kHoldLine)
                                     : static_cast<int>(-static_cast<float>(game.dealer().rowCount()) * kRowHeight +
                                                        kDesignHeight - kRowHeight - kRowHeight / 2);
    const float y = game.boardY();
    const int gap = static_cast<int>(y - static_cast<float>(target));
    if (std::abs(gap) > kGlideStep) {
        game.setBoardY(y + (gap > 0 ? -kGlideStep : kGlideStep));
    } else {
        game.setBoardY(static_cast<float>(target));
    }
}
