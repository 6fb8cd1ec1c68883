#pragma once

#include "shell/GameSession.h"

#include <string>

class AutoPlayer;
struct Level;

// A headless run of the game for playing puzzle levels the way the game runs
// them: the puzzle mode scene loads the level's map through the file
// utilities, and an automatic player shoots through touch events, frame by
// frame at 1/60 s, until the level is won or lost. While it lives it holds the
// process's game session (the sprite sheets of the asset folder, a silent
// audio engine and a settings store in its work folder), so there is at most
// one per process.
class LevelPlay {
public:
    struct Game {
        bool won = false;
        int shots = 0;
        int stars = 0;
        int rowsDescended = 0;
        int bubblesLeft = 0;
    };

    // A level is played for at most this many frames (over 20 minutes of play).
    static constexpr int kFrameLimit = 80'000;

    // The work folder is searched before the asset folder, so maps written
    // there by installMap() are the ones played.
    LevelPlay(const std::string& assetDir, const std::string& workDir);

    // False when the sprite sheets did not load.
    bool ready() const;
    // Writes the level's map into the work folder under its level's file name.
    bool installMap(const Level& level) const;
    // One game of the level with this 0-based index, the game's generator
    // seeded with `seed` first.
    Game play(int levelIndex, AutoPlayer& player, long seed) const;

private:
    std::string _workDir;
    GameSession _session;
};
