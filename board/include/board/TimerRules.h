#pragma once

#include "board/ModeRules.h"

// The time-attack mode's rules on the board model: a board of a fixed number
// of rows (20, 30 or 16 by difficulty, with 4, 5 or 7 colours) cleared against
// the clock. The board is held so that its lowest occupied row rests on y 400
// and, for its last ten rows, parks with its top row near the top of the
// view; settling shots stop under its top row. Only plain colours burst; a
// plain shot that bursts nothing falls only far down (under row -20). With
// ten bubbles or fewer left the bullets keep to colours still on the board.
// The game is won in the frame the last row is cleared, and cannot be lost.
class TimerRules : public ModeRules {
public:
    static constexpr float kHoldLine = 400;

    explicit TimerRules(int difficulty);

    void setUp(Game& game) override;
    float startBoardY() const override { return kHoldLine; }
    void stepBoard(Game& game, float dt) override;
    std::optional<float> shotCeilingBoardY() const override;

    int totalRows() const { return _totalRows; }
    int rowsLeft() const { return _rowsLeft; }
    int lowestRow() const { return _lowestRow; }

private:
    void scanBoard(Game& game);
    void resolveLanding(Game& game, int landed);
    void descend(Game& game);

    int _colors = 0;
    int _totalRows = 0;
    int _rowsLeft = 0;
    int _lowestRow = 0;
};
