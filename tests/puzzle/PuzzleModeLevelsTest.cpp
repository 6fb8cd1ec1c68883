// The automatic players in puzzle levels. Small levels of the test's own check
// that the strong player traces shots up to the ceiling and waits on an empty
// board; then every packaged level, played to its end, must be won by it from
// one of a few fixed seeds (the seeds only change the palette, the bullets and
// the gift power), and the casual player must do worse than it on a table of
// levels.
#include "game/AutoPlayer.h"
#include "game/CasualPlayer.h"
#include "puzzle/MapData.h"
#include "puzzle/PuzzleModeScene.h"
#include "tests/modes/ModeSceneFixture.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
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
        AutoPlayer player;
        return play(level, seed, player);
    }

    LevelResult play(int level, long seed, AutoPlayer& player)
    {
        srand48(seed);
        auto* mode = enter<PuzzleModeScene>(PuzzleModeScene::createScene({.mode = GameMode::Puzzle, .level = level}));
        LevelResult result;
        result.number = level + 1;
        if (!mode || !stepUntil([mode] { return mode->play().started; }, 400)) {
            return result;
        }
        for (int frame = 0; frame < kFrameLimit && !mode->play().gameOver; ++frame) {
            player.beforeFrame(*mode);
            step();
        }
        result.won = mode->hud().winLayer->isVisible();
        result.shots = player.shotsReleased();
        result.stars = mode->progress().starsEarned;
        result.seed = seed;
        result.rowsDescended = mode->progress().rowsDescended;
        result.bubblesLeft = static_cast<int>(mode->boardBubbles().size());
        return result;
    }

    void restart()
    {
        TearDown();
        SetUp();
    }
};

// Levels of a test's own: their maps are found before the packaged ones.
class AutoPlayerInPuzzleTest : public ModeSceneFixture {
protected:
    PuzzleModeScene* startLevel(int level, const std::vector<MapData::Placement>& bubbles)
    {
        const std::filesystem::path mapDir = std::filesystem::path(dataDir) / "own-levels";
        MapData map;
        for (const MapData::Placement& b : bubbles) map.AddObject(b.type, b.column, b.row);
        std::filesystem::create_directories(mapDir / "maps");
        EXPECT_TRUE(map.writeToFile((mapDir / MapData::fileNameForLevel(level)).string()));
        mw::FileUtils::getInstance()->addSearchPath(mapDir.string() + "/", true);
        auto* mode = enter<PuzzleModeScene>(PuzzleModeScene::createScene({.mode = GameMode::Puzzle, .level = level}));
        if (!mode || !stepUntil([mode] { return mode->play().started; }, 400)) {
            ADD_FAILURE() << "the level did not start";
            return nullptr;
        }
        for (const mw::RefPtr<Bubble>& bubble : mode->boardBubbles()) bubble->setPower(0);
        return mode;
    }
};

// The top row in one colour but for a gap at column 5, and blanks under it
// except below the gap: the gap is the one cell where a shot bursts anything,
// and that shot clears the board; the player then waits for the win.
TEST_F(AutoPlayerInPuzzleTest, ItFillsTheGapUnderTheCeilingAndHoldsFireOnceTheBoardIsEmpty)
{
    std::vector<MapData::Placement> bubbles;
    for (int column = 0; column < MapData::Columns; ++column) {
        if (column != 5) bubbles.push_back({1, column, 14});
    }
    for (int column : {0, 1, 2, 3, 6, 7, 8, 9}) bubbles.push_back({0, column, 13});
    PuzzleModeScene* mode = startLevel(3, bubbles);
    ASSERT_NE(mode, nullptr);

    const std::optional<AutoPlayer::Shot> shot = AutoPlayer::planShot(*mode);
    ASSERT_TRUE(shot.has_value());
    EXPECT_GE(shot->score, 1000) << "aim " << shot->aimAngle;

    AutoPlayer player;
    for (int frame = 0; frame < 600 && !mode->play().gameOver; ++frame) {
        player.beforeFrame(*mode);
        step();
    }
    EXPECT_TRUE(mode->hud().winLayer->isVisible());
    EXPECT_EQ(player.shotsReleased(), 1);
    EXPECT_TRUE(mode->boardBubbles().empty());
    EXPECT_EQ(mode->progress().rowsDescended, 0);
}

// Two bubbles in the top-left corner and bullets of another colour: every shot
// is a miss, and one straight up settles under the ceiling as well as any.
TEST_F(AutoPlayerInPuzzleTest, ItCountsAShotUpToAnEmptyCeilingAsSettlingThereNotAsLost)
{
    PuzzleModeScene* mode = startLevel(3, {{1, 0, 14}, {1, 1, 14}});
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(mode->shooter().currentBullet && mode->shooter().nextBullet);
    const int other = mode->boardBubbles().front()->bubbleType % 9 + 1;
    mode->shooter().currentBullet->setBubbleColor(other);
    mode->shooter().nextBullet->setBubbleColor(other);

    const std::optional<AutoPlayer::Shot> shot = AutoPlayer::planShot(*mode);
    ASSERT_TRUE(shot.has_value());
    EXPECT_GT(shot->score, 0);
    EXPECT_NEAR(shot->aimAngle, -90, 1);
}

TEST_F(PuzzleModeLevelsTest, AutomaticPlayerWinsEveryLevel)
{
    std::vector<LevelResult> results;
    for (int level = 0; level < PuzzleModeScene::kLevelCount; ++level) {
        results.push_back(playUntilWon(level));
        const LevelResult& r = results.back();
        EXPECT_TRUE(r.won) << "level " << r.number << " never won; with seed " << r.seed << " lost after " << r.shots
                           << " shots, " << r.rowsDescended << " rows lowered, " << r.bubblesLeft << " bubbles left";
    }
}

// Levels from each stage of the curve: the casual player, which sees only
// straight and one-bank shots and picks among its few best at random, needs
// more shots than the strong player on each, and loses some of them.
TEST_F(PuzzleModeLevelsTest, TheCasualPlayerNeedsMoreShotsAndWinsLessOftenThanTheStrongOne)
{
    constexpr int kCasualGames = 4;
    int casualWins = 0;
    for (int level : {14, 44, 70, 92}) {
        const LevelResult strong = playUntilWon(level);
        ASSERT_TRUE(strong.won) << "level " << level + 1;
        int shots = 0;
        for (long seed = 1; seed <= kCasualGames; ++seed) {
            CasualPlayer casual(seed);
            const LevelResult game = play(level, seed, casual);
            restart();
            shots += game.shots;
            casualWins += game.won ? 1 : 0;
        }
        EXPECT_GT(shots, strong.shots * kCasualGames) << "level " << level + 1;
    }
    EXPECT_LT(casualWins, 4 * kCasualGames);
}

} // namespace
