// Every packaged puzzle level, played to its end by the automatic player, must
// be won from one of a few fixed seeds (the seeds only change the palette, the
// bullets and the gift power). The shots and stars of each level's first won
// game are written to level-proof.csv in the build folder as "level,shots,stars"
// lines, the results file of the level tool (a level never won has no line):
//     mw_levelgen --maps build/assets/maps --table docs/levels.md --results build/level-proof.csv
#include "game/AutoPlayer.h"
#include "puzzle/PuzzleModeScene.h"
#include "tests/modes/ModeSceneFixture.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using modetest::ModeSceneFixture;

// A level is played for at most this many frames (over 20 minutes of play).
constexpr int kFrameLimit = 80'000;
constexpr long kFirstSeed = 1;
constexpr int kSeedsPerLevel = 3;

struct LevelResult {
    int number = 0;
    bool won = false;
    int shots = 0;
    int stars = 0;
    int rowsDescended = 0;
    int bubblesLeft = 0;
    long seed = 0;
};

class PuzzleModeLevelsTest : public ModeSceneFixture {
protected:
    // The first won game of the level, or the last lost one.
    LevelResult playUntilWon(int level)
    {
        LevelResult result;
        for (int attempt = 0; attempt < kSeedsPerLevel && !result.won; ++attempt) {
            result = play(level, kFirstSeed + level + 100L * attempt);
            restart();
        }
        return result;
    }

    LevelResult play(int level, long seed)
    {
        srand48(seed);
        auto* mode = enter<PuzzleModeScene>(PuzzleModeScene::createScene(level));
        LevelResult result;
        result.number = level + 1;
        if (!mode || !stepUntil([mode] { return mode->started; }, 400)) {
            return result;
        }
        AutoPlayer player;
        for (int frame = 0; frame < kFrameLimit && !mode->gameOver; ++frame) {
            // A cleared board wins once the shown score catches up; a shot
            // meanwhile would only start a new board under the ceiling.
            if (!mode->boardBubbles.empty()) {
                player.beforeFrame(*mode);
            }
            step();
        }
        result.won = mode->winLayer->isVisible();
        result.shots = player.shotsReleased();
        result.stars = mode->starsEarned;
        result.seed = seed;
        result.rowsDescended = mode->rowsDescended;
        result.bubblesLeft = static_cast<int>(mode->boardBubbles.size());
        return result;
    }

    void restart()
    {
        TearDown();
        SetUp();
    }

    static void writeResults(const std::vector<LevelResult>& results)
    {
        const char* binary = std::getenv("MW_BINARY_DIR");
        if (!binary) return;
        std::ofstream out(std::string(binary) + "/level-proof.csv");
        out << "# level,shots,stars: the automatic player's games of tests/puzzle/PuzzleModeLevelsTest.cpp\n";
        for (const LevelResult& r : results) {
            if (r.won) {
                out << r.number << ',' << r.shots << ',' << r.stars << '\n';
            }
        }
    }
};

TEST_F(PuzzleModeLevelsTest, AutomaticPlayerWinsEveryLevel)
{
    std::vector<LevelResult> results;
    for (int level = 0; level < PuzzleModeScene::kLevelCount; ++level) {
        results.push_back(playUntilWon(level));
        const LevelResult& r = results.back();
        EXPECT_TRUE(r.won) << "level " << r.number << " never won; with seed " << r.seed << " lost after " << r.shots
                           << " shots, " << r.rowsDescended << " rows lowered, " << r.bubblesLeft << " bubbles left";
    }
    writeResults(results);
}

}  // namespace
