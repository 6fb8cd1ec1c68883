#pragma once

#include <string>

// A recorded endless game: the automatic player plays a new endless game of
// the hardest difficulty from a fixed seed for a number of frames, and every
// touch it makes is written down with its frame as a replayable script (the
// scene and seed lines first, `frames N` between events, the frames left
// after the last event at the end), as a recording in the window would be.
// The game is played in-process, without drawing, in the engine as it stands
// (a BenchWorld must be up); the scene starts as the script runner starts it.
class EndlessRecording {
public:
    static constexpr int kDifficulty = 2;
    static constexpr long kGameSeed = 7;

    struct Result {
        std::string script;
        int finalScore = 0;
        int shots = 0;
        std::string problem; // empty when the game was recorded
    };

    static Result record(unsigned long frames);

    // The script with a `screenshot` line after every `interval` frames, the
    // pictures written as shot-NNN.png in dir.
    static std::string withScreenshots(const std::string& script, unsigned long interval, const std::string& dir);
};
