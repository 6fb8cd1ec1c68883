#pragma once

#include <optional>

class Game;

// What one mode decides in a game of the board model: its colours and rows
// before the board is dealt, where the board slides to when play is about to
// begin, each frame of play (the order of the board's steps, the descent, new
// rows, the win and the loss) and whether shots stop under a ceiling. The
// game calls it; it works through the game's steps.
class ModeRules {
public:
    virtual ~ModeRules() = default;

    // After the game's own start (its palette turned), before the first row.
    virtual void setUp(Game& game) = 0;
    // After the board was dealt.
    virtual void dealt(Game&) {}
    // The board's height in the view once the start sequence has slid it in.
    virtual float startBoardY() const = 0;
    // One frame of play, with its dt.
    virtual void stepBoard(Game& game, float dt) = 0;
    // The board-space height where settling shots stop; none: they fly off the top.
    virtual std::optional<float> shotCeilingBoardY() const { return std::nullopt; }
};
