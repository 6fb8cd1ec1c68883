#pragma once

#include "tools/levelgen/LevelDesigner.h"
#include "tools/levelgen/LevelRecordFile.h"

class LevelPlay;

#include <string>
#include <vector>

// LevelMeasure finds how hard a designed level is by playing it in the game's
// own puzzle mode (LevelPlay): the strong AutoPlayer from up to three seeds
// until it wins (the seeds the level proof uses), and the CasualPlayer once
// from each of a fixed set of seeds, each seed both the game's and the
// player's own. Levels are measured in separate processes, at most `workers`
// at a time, since the engine is one per process.
class LevelMeasure {
public:
    static constexpr int kCasualSeeds = 10;
    static constexpr long kFirstCasualSeed = 1000;
    static constexpr int kStrongSeeds = 3;

    // The seed of the strong player's game `attempt` (0-based) on a level.
    static long strongSeed(int levelIndex, int attempt);

    // The figures of one level, played in this process.
    static LevelRecord measure(const Level& level, const LevelPlay& play);
    // The figures of every level, in their order, each measured in a process
    // of its own. A level whose process fails gets no games (casualGames 0).
    static std::vector<LevelRecord> measureAll(const std::vector<Level>& levels, const std::string& assetDir,
                                               int workers);
};
