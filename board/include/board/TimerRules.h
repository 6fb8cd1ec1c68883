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
    // A plain shot that bursts nothing falls at once only under this row.
    static constexpr int kFallRow = -20;
    // With this few bubbles left the bullets keep to colours still on the board.
    static constexpr int kFewBubbles = 10;

    struct Setup {
        int colors;
        int rows;
    };
    // Where the board stands for its descent.
    struct Descent {
        int lowestRow;
        int totalRows;
        int rowCount;
        float lowestBubbleY;
    };

    // The colours and rows of a difficulty (any other than 1 and 2 plays as 0).
    static Setup setupFor(int difficulty);
    // The board-space height where settling shots stop on a board of `totalRows`.
    static float ceilingFor(int totalRows);
    // The board's next height from `y`: three points a frame towards its
    // lowest row resting on the hold line (or, for the last ten rows, its
    // top row near the top of the view), onto it once within three.
    static float nextBoardY(float y, const Descent& descent);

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
