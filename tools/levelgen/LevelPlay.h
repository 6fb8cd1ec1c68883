#pragma once

#include <string>

class AutoPlayer;
struct Level;

// LevelPlay plays puzzle levels headlessly, the way the game runs them: the
// puzzle mode scene loads the level's map through the file utilities, and an
// automatic player shoots through touch events, frame by frame at 1/60 s,
// until the level is won or lost.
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

    // Sets up a headless engine for this process: the sprite sheets of
    // `assetDir`, a silent audio engine, a settings store in `workDir`, and
    // `workDir` searched before `assetDir`, so maps written there by
    // installMap() are the ones played. False when the sprite sheets fail.
    static bool startEngine(const std::string& assetDir, const std::string& workDir);
    // Writes the level's map into `workDir` under its level's file name.
    static bool installMap(const Level& level, const std::string& workDir);
    // One game of the level with this 0-based index, the game's generator
    // seeded with `seed` first.
    static Game play(int levelIndex, AutoPlayer& player, long seed);
};
