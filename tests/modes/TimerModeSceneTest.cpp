/*
 * Plays the timer mode headlessly and checks its difficulty settings, the record of the fastest
 * clear, the clock, the glide of the board and the special shots. Tests of settings and results
 * enter the scene and set the play time by hand; most tests of play go through startTimer, which
 * waits until play has begun. Loops over cases restart the engine at the end of a pass, because
 * the next pass enters a new scene.
 */
#include "tests/modes/ModeSceneFixture.h"

#include <optional>
#include <vector>

namespace modetest {
namespace {

class TimerModeSceneTest : public ModeSceneFixture {
protected:
    // Takes a whole row off the board, as bursts would.
    static void removeRow(TimerModeScene& mode, int row)
    {
        // The loop runs over a copy, because takeOffBoard changes the scene's own list. The
        // references in the copy also keep a bubble alive until removeFromParent has been called
        // on it.
        const GameScene::BubbleList onBoard = mode.boardBubbles();
        for (const mw::RefPtr<Bubble>& b : onBoard) {
            if (b->row == row) {
                mode.takeOffBoard(b);
                b->removeFromParent();
            }
        }
    }
};

TEST_F(TimerModeSceneTest, DifficultySetsColoursRowsAndItsOwnRecordKey)
{
    struct Case {
        int difficulty;
        int colors;
        int rows;
    };
    // Difficulty 7 expects the 4 colours and 20 rows of difficulty 0, so a value outside 0 to 2
    // falls back to that setup.
    for (const Case c : {Case{0, 4, 20}, Case{1, 5, 30}, Case{2, 7, 16}, Case{7, 4, 20}}) {
        TimerModeScene* mode =
            enter<TimerModeScene>(TimerModeScene::createScene({.mode = GameMode::Timer, .difficulty = c.difficulty}));
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->grid().colorCount, c.colors) << "difficulty " << c.difficulty;
        EXPECT_EQ(mode->rows().totalRows, c.rows);
        EXPECT_EQ(mode->rows().rowsLeft, c.rows);
        EXPECT_TRUE(mode->hasLongGuide());
        EXPECT_FLOAT_EQ(mode->danger().dangerLine->getPositionY(), 382);
        // The fraction is dropped when the record is saved: 42.5 seconds are read back as 42.
        GameSceneTestAccess::play(*mode).playTime = 42.5f;
        mode->saveResult(true);
        EXPECT_EQ(read(SettingsKeys::timerHighScore(c.difficulty)), 42);
        restartEngine();
    }
}

TEST_F(TimerModeSceneTest, ClearTimeIsKeptInWholeSecondsAndReplacesOnlyASlowerRecord)
{
    struct Case {
        // Without a value the key is not written, so the scene meets the setting's default.
        std::optional<int> stored;
        float playTime;
        int record;
        const char* scoreText;
        const char* fastestText;
    };
    // A stored -1 counts as no record, so 100.2 seconds replace it with 100, while 0 is a real
    // record that 5.5 cannot beat. Times are cut to whole seconds, not rounded: 75.9 shows as
    // 01:15, and 74.99 becomes 74, which beats 75. A clear in 90 seconds leaves the record of 80,
    // and the panel shows 01:30 above 01:20.
    const std::vector<Case> cases = {
        {std::nullopt, 75.9f, 75, "Score          :      01:15", "Fastest        :      01:15"},
        {-1, 100.2f, 100, "Score          :      01:40", "Fastest        :      01:40"},
        {0, 5.5f, 0, "Score          :      00:05", "Fastest        :      00:00"},
        {75, 75.9f, 75, "Score          :      01:15", "Fastest        :      01:15"},
        {75, 74.99f, 74, "Score          :      01:14", "Fastest        :      01:14"},
        {80, 90.0f, 80, "Score          :      01:30", "Fastest        :      01:20"},
    };
    for (const Case& c : cases) {
        const IntSetting key = SettingsKeys::timerHighScore(1);
        if (c.stored) settings().setIntegerForKey(key.key, *c.stored);
        TimerModeScene* mode =
            enter<TimerModeScene>(TimerModeScene::createScene({.mode = GameMode::Timer, .difficulty = 1}));
        GameSceneTestAccess::play(*mode).playTime = c.playTime;
        mode->saveResult(true);
        EXPECT_EQ(read(key), c.record) << c.playTime;
        EXPECT_EQ(labelText(*mode->hud().winLayer, "TargetCompleteLabel"), "Success");
        EXPECT_EQ(labelText(*mode->hud().winLayer, "ScoreLabel"), c.scoreText);
        EXPECT_EQ(labelText(*mode->hud().winLayer, "HiScoreLabel"), c.fastestText);
        restartEngine();
        // An empty folder and a new store on it keep the record saved by one case from becoming
        // the starting value of the next.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directory(dataDir);
        Services::setSettings(std::make_unique<mw::SettingsStore>(dataDir));
    }
}

TEST_F(TimerModeSceneTest, SecondSaveResultReplacesTheResultTexts)
{
    TimerModeScene* mode =
        enter<TimerModeScene>(TimerModeScene::createScene({.mode = GameMode::Timer, .difficulty = 0}));
    GameSceneTestAccess::play(*mode).playTime = 61;
    mode->saveResult(true);
    GameSceneTestAccess::play(*mode).playTime = 59;
    mode->saveResult(true);
    // Looking a label up by name yields a single child, so a leftover label from the first save
    // would show only in this count.
    for (const char* name : {"TargetCompleteLabel", "ScoreLabel", "HiScoreLabel"}) {
        EXPECT_EQ(countChildrenNamed(*mode->hud().winLayer, name), 1) << name;
    }
    EXPECT_EQ(labelText(*mode->hud().winLayer, "HiScoreLabel"), "Fastest        :      00:59");
}

TEST_F(TimerModeSceneTest, BoardEmptiedWhileRowsAreDueEndsTheGameBeforeANewRow)
{
    TimerModeScene* mode = startTimer(1);
    clearBoard(*mode);
    // The shift is changed just while the two bubbles are made, so that they get the same colour
    // as the shot of kind 1 below, and is then put back for the frames that follow.
    const int shift = mode->grid().colorShift;
    GameSceneTestAccess::grid(*mode).colorShift = 8; // the identity palette
    mode->createBubbleAt(1, 5, 0);
    mode->createBubbleAt(1, 6, 0);
    GameSceneTestAccess::grid(*mode).colorShift = shift;
    const int rows = mode->grid().rowCount;
    // Rows must still be due, or the test would not show that an empty board wins before the next
    // row comes.
    ASSERT_LT(rows, mode->rows().totalRows);
    // The shot makes a group of three with the two bubbles, which bursts and empties the board
    // within the next frame.
    launchUnder(*mode, 5, 1);
    step();
    EXPECT_TRUE(mode->boardBubbles().empty());
    EXPECT_TRUE(mode->play().gameOver);
    EXPECT_FALSE(mode->play().paused);
    EXPECT_TRUE(mode->hud().winLayer->isVisible());
    EXPECT_FALSE(mode->hud().hudMenu->isEnabled());
    EXPECT_EQ(mode->rows().rowsLeft, 0);
    // An unchanged row count proves that no row was added in the winning frame, although rowsLeft
    // has dropped to 0.
    EXPECT_EQ(mode->grid().rowCount, rows);
    EXPECT_TRUE(played(takeSounds(), "WinSound"));
    EXPECT_EQ(labelText(*mode->hud().winLayer, "TargetCompleteLabel"), "Success");

    // The game has ended for good: the clock stands.
    const float playTime = mode->play().playTime;
    step(30);
    EXPECT_EQ(mode->play().playTime, playTime);
}

TEST_F(TimerModeSceneTest, ClockRunsOnlyDuringPlay)
{
    TimerModeScene* mode =
        enter<TimerModeScene>(TimerModeScene::createScene({.mode = GameMode::Timer, .difficulty = 0}));
    step(120);
    EXPECT_EQ(mode->play().playTime, 0);
    ASSERT_TRUE(stepUntil([mode] { return mode->play().started; }, 200));
    // Ninety frames of a sixtieth of a second make 1.5 seconds, which the label cuts to 00:01.
    step(90);
    EXPECT_NEAR(mode->play().playTime, 1.5, 0.02);
    EXPECT_EQ(mode->hud().scoreLabel->getString(), "00:01");
    // The same callback pauses and resumes. The 120 frames in between must add nothing, and the 60
    // after the second call add one second.
    mode->menuPauseCallback(nullptr);
    const float paused = mode->play().playTime;
    step(120);
    EXPECT_EQ(mode->play().playTime, paused);
    mode->menuPauseCallback(nullptr);
    step(60);
    EXPECT_NEAR(mode->play().playTime, paused + 1, 0.02);
}

TEST_F(TimerModeSceneTest, ClearedLowestRowLetsTheBoardGlideDownAtThreeAFrame)
{
    TimerModeScene* mode = startTimer(1);
    ASSERT_FLOAT_EQ(mode->boardNode()->getPositionY(), 400);
    removeRow(*mode, 0);
    std::vector<float> ys;
    for (int i = 0; i < 12; ++i) {
        step();
        ys.push_back(mode->boardNode()->getPositionY());
    }
    EXPECT_EQ(mode->rows().lowestRow, 1);
    EXPECT_EQ(mode->rows().rowsLeft, 29);
    // From 400 the board sinks 3 points a frame: 397 after the first and 370 after the tenth. Only
    // 2 points remain for the eleventh, so the step is shortened and the board rests at 368.
    EXPECT_FLOAT_EQ(ys.front(), 397);
    EXPECT_FLOAT_EQ(ys[9], 370);
    EXPECT_FLOAT_EQ(ys[10], 368);
    EXPECT_FLOAT_EQ(ys[11], 368);
}

TEST_F(TimerModeSceneTest, FireballArrowAndThunderActOnceAndLeaveTheFlyingList)
{
    for (int kind : {Bubble::kFireball, Bubble::kArrow, Bubble::kThunder}) {
        TimerModeScene* mode = startTimer(0);
        const std::size_t before = mode->boardBubbles().size();
        launchUnder(*mode, 5, kind);
        ASSERT_TRUE(stepUntil([mode] { return mode->flyingBubbles().empty(); }, 120)) << "kind " << kind;
        EXPECT_LT(mode->boardBubbles().size(), before) << "kind " << kind;
        // Another 60 frames give anything the shot sets off later time to happen; play must not be
        // left paused by it.
        step(60);
        EXPECT_FALSE(mode->play().paused) << "kind " << kind;
        restartEngine();
    }
}

TEST_F(TimerModeSceneTest, SpreadAndBombShotsSettleAndDoNothingMore)
{
    for (int kind : {Bubble::kSpread, Bubble::kBomb}) {
        TimerModeScene* mode = startTimer(0);
        const std::size_t before = mode->boardBubbles().size();
        launchUnder(*mode, 5, kind);
        step();
        EXPECT_TRUE(mode->flyingBubbles().empty());
        // One bubble more means that the shot joined the board and burst nothing; being the
        // newest, it is last in the list.
        EXPECT_EQ(mode->boardBubbles().size(), before + 1) << "kind " << kind;
        EXPECT_EQ(mode->boardBubbles().back()->bubbleType, kind);
        restartEngine();
    }
}

TEST_F(TimerModeSceneTest, BackKeyOnTheResultPanelStartsANewGame)
{
    TimerModeScene* mode = startTimer(2);
    mode->showWinScene();
    mw::Scene* before = mw::Director::getInstance()->getRunningScene();
    keyRelease(mw::KeyCode::Back);
    step(40);
    mw::Scene* after = mw::Director::getInstance()->getRunningScene();
    ASSERT_NE(after, before);
    // The mode is a child of the running scene, so the new game is searched for among the
    // children, and the first match is kept.
    TimerModeScene* fresh = nullptr;
    for (const mw::RefPtr<mw::Node>& child : after->getChildren()) {
        fresh = fresh ? fresh : dynamic_cast<TimerModeScene*>(child.get());
    }
    ASSERT_NE(fresh, nullptr);
    // Sixteen rows belong to difficulty 2, so the new game keeps the difficulty of the one before.
    EXPECT_EQ(fresh->rows().totalRows, 16);
}

} // namespace
} // namespace modetest
