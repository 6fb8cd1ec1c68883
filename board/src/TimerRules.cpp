/*
 * Runs a game with a fixed number of rows, in which the board glides towards a target height and
 * the player wins once no rows are left. setUp() comes first, then stepBoard() once a step: it
 * scans the board, flies the shots, settles a landing and serves requests, and only then checks
 * for the win, glides the board and deals a row. _lowestRow, found by the scan, drives both the
 * rows left and the glide.
 */
#include "board/TimerRules.h"

#include "board/Game.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr float kDesignHeight = 800;
constexpr float kRowHeight = BoardGrid::kRowHeight;
// The board parks for its last rows.
constexpr int kParkedRows = 10;
constexpr float kGlideStep = 3;

} // namespace

TimerRules::Setup TimerRules::setupFor(int difficulty)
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

float TimerRules::ceilingFor(int totalRows)
{
    // This is 1.25 rows less than the full height: 20 rows give 18.75 row heights.
    return kRowHeight * static_cast<float>(totalRows) - kRowHeight - kRowHeight / 4;
}

float TimerRules::nextBoardY(float y, const Descent& descent)
{
    // With 30 rows in all, the lowest row is held at the line while its number is under 20, and
    // later whenever the lowest bubble's top edge is not above the line.
    const bool holdLowestRow = descent.lowestRow < descent.totalRows - kParkedRows ||
                               descent.lowestBubbleY + kRowHeight / 2 <= kHoldLine;
    const int target = holdLowestRow ? static_cast<int>(-static_cast<float>(descent.lowestRow) * kRowHeight + kHoldLine)
                                     : static_cast<int>(-static_cast<float>(descent.rowCount) * kRowHeight +
                                                        kDesignHeight - kRowHeight - kRowHeight / 2);
    const int gap = static_cast<int>(y - static_cast<float>(target));
    // Moves 3 at a time and lands exactly: from 100 to a target of 90 it passes 97, 94 and 91.
    // Without the last jump it would swing around the target.
    if (std::abs(gap) > kGlideStep) {
        return y + (gap > 0 ? -kGlideStep : kGlideStep);
    }
    return static_cast<float>(target);
}

TimerRules::TimerRules(int difficulty)
{
    const Setup setup = setupFor(difficulty);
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
    return ceilingFor(_totalRows);
}

void TimerRules::stepBoard(Game& game, float)
{
    game.counters().setScoreMultiplier(1);
    scanBoard(game);
    const int landed = game.flyUnderCeiling(*shotCeilingBoardY());
    if (landed >= 0) {
        resolveLanding(game, landed);
    }
    // Comes after the landing, so a burst asked for there is already among the requests.
    const bool changed = game.serveRequests();
    if (changed && !game.board().empty() && game.board().count() <= kFewBubbles) {
        game.keepBulletsPlayable();
    }
    game.reloadAfterSettling(landed >= 0);
    // The scan ran before the landing, so a board emptied in this step is caught here and counts
    // as no rows left.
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
    // Starting at the total makes an empty board read as finished.
    _lowestRow = _totalRows;
    for (const Board::Cell& cell : game.board().cells()) {
        _lowestRow = std::min(_lowestRow, cell.row);
    }
}

void TimerRules::resolveLanding(Game& game, int landed)
{
    // A copy, because its row is still needed after collectLanding() has worked on the board.
    const Board::Cell cell = game.board().cell(landed);
    if (!BubbleKinds::info(cell.kind).plainColour) {
        return;
    }
    if (game.collectLanding(landed).bursts()) {
        game.requests().requestBurst();
    } else if (cell.row < kFallRow) {
        game.dropAtOnce(landed);
    }
}

void TimerRules::descend(Game& game)
{
    game.setBoardY(nextBoardY(game.boardY(), {_lowestRow, _totalRows, game.dealer().rowCount(), game.lowestBubbleY()}));
}
