#pragma once

#include <benchmark/benchmark.h>

class BenchWorld;
class Bubble;
class ClassicModeScene;

// Boards laid out on a running endless game for the benchmarks, replacing the
// board the game made. A board of n bubbles fills the rows of a 15-row board
// from its top row down, left to right, in kinds 2 to 4 (never kind 1, so a
// shot of kind 1 bursts nothing there); the board hangs where a full endless
// board stands: its bottom row above the danger line and its top row just
// above the screen, so no new row is due in the next frame.
//
// The worst-case board is the full board with row 5 all of kind 1, joined to
// the bottom row by column 5: a shot of kind 1 from below bursts the 16 and
// leaves the 50 bubbles under row 5 with nothing to hang from.
class EndlessBoard {
public:
    static constexpr int kRows = 15;
    static constexpr int kFullCount = 165;
    static constexpr int kBandRow = 5;
    static constexpr int kBandColumn = 5;
    // Where the board node stands: bottom row centres at this scene y.
    static constexpr float kBoardY = 386;

    // A new endless game of the difficulty started at once, its play begun and
    // its first bullet ready to shoot, the
    // gifts and the upgrade bird held off so that every frame measured is alike;
    // null when the scene does not start.
    static ClassicModeScene* startGame(int difficulty);
    // The same in the world of a benchmark; when the world or the game is not
    // up, the benchmark is stopped with the reason and null returned.
    static ClassicModeScene* startGame(benchmark::State& state, const BenchWorld& world, int difficulty);
    // Puts `count` bubbles (at most kFullCount) on the board and the board in place.
    static void fill(ClassicModeScene& scene, int count);
    // The worst-case board; the kind a shot needs to burst the band.
    static int fillWorstCase(ClassicModeScene& scene);
    // Takes every bubble off the board.
    static void clear(ClassicModeScene& scene);
    // Puts the board back in place (it slides down a little every frame).
    static void holdInPlace(ClassicModeScene& scene);
    // A shot of `kind` 20 points under the bottom bubble of column 5, climbing
    // straight up: it meets the board in the next frame.
    static Bubble* launchUnderBand(ClassicModeScene& scene, int kind);
    // A shot low on the screen climbing to the right, far below the board.
    static Bubble* launchLow(ClassicModeScene& scene, int kind);
    // Moves that shot back to where launchLow put it (it flies again from there).
    static void rewindLowShot(ClassicModeScene& scene, Bubble& shot);

private:
    static Bubble* launch(ClassicModeScene& scene, int kind, float x, float y, float dx, float dy);
};
