#pragma once

#include <array>
#include <string>
#include <vector>

// A recorded daily game (the recorder's format: the day, `scene daily`, then
// touches, aiming and firing keys and `frames N` between them) played again
// on the board model alone, without a scene, a director or a sprite: the
// day's seed deals the board, the touches become aims, swaps and shots by the
// launcher's geometry, and the game runs frame by frame by the timer mode's
// rules at the daily difficulty. It reaches what the headless executable
// reaches on the same recording (the frames, the clear time, the score, won
// or not), so a verifier can ask it first. Anything else in a recording (a
// pause, a key of the menus, another scene) is refused by name.
class ModelReplay {
public:
    // The game as it stands after a frame.
    struct State {
        unsigned long frames = 0;
        // The frames of play: the clear time once won.
        int clearFrames = 0;
        long long score = 0;
        bool won = false;
        int rowsLeft = 0;
        // The board's bubbles (kind id, column, row) in board order.
        std::vector<std::array<int, 3>> board;
        float boardY = 0;
        float aimAngle = 0;
        // The loaded and reserve bullets' kind ids, -1 for none.
        int loaded = -1;
        int reserve = -1;
    };

    // What a replay came to: how far it went, its end and its dumps.
    struct Result {
        // Empty when the whole recording was played.
        std::string problem;
        // At the end, and at each `dump` line on the way.
        State end;
        std::vector<State> dumps;

        bool ok() const { return problem.empty(); }
    };

    static Result play(const std::string& recording);
};
