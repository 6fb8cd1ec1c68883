/*
 * Plays a started game scene frame by frame and checks what each frame does to shots, the board,
 * the danger countdown, the score multiplier and the launcher. A test first sets up its situation,
 * through the harness or by writing the scene's state directly, then calls step() and reads the
 * result back from the scene. Time passes only in frames, sixty to the second, so the expected
 * distances and countdowns follow from the number of steps.
 */
#include "GameSceneHarness.h"

namespace {

using gametest::GameSceneHarness;
using gametest::HarnessScene;
using Hook = HarnessScene::HookCall;

using gametest::withCeiling;

class GameSceneLoopTest : public GameSceneHarness {
protected:
    void SetUp() override
    {
        GameSceneHarness::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check startGame() would still run on a setup that had failed.
        if (HasFatalFailure()) return;
        startGame();
    }
};

TEST_F(GameSceneLoopTest, AShotFliesLandsBurstsItsGroupAndDropsWhatHungFromIt)
{
    // Hook rows count from 0 at the lowest drawn row, so the shot sticks at column 5, row -1,
    // under the 2s of rows 0 and 1. Those three burst, and the 7 at column 6 falls because only
    // the 2 beside it held it. The ten ceiling rows of 11 remain, hence 110 bubbles.
    drawBoard(withCeiling(10, {".....2.....", ".....27...."}), 500);
    setBullets(2, 4);
    shootAt(240, 400);
    step();
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"Shoot"});
    ASSERT_TRUE(stepUntilSettled());
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"BubbleTouch", "Break", "Break"}));
    EXPECT_EQ(scene->destroyed, (std::vector<Hook>{{2, 5, -1, -1}, {2, 5, 0, -1}, {2, 5, 1, -1}}));
    EXPECT_EQ(scene->dropped, (std::vector<Hook>{{7, 6, 0, -1}}));
    EXPECT_EQ(scene->boardBubbles().size(), 110u);
    EXPECT_EQ(scene->counters().comboCount(), 1);
    EXPECT_EQ(scene->shooter().currentBullet->bubbleType, 4);
    ASSERT_NE(scene->shooter().nextBullet, nullptr);
    EXPECT_EQ(scene->shooter().nextBullet->bubbleType, 9) << "the only colour left on the board";
}

TEST_F(GameSceneLoopTest, ABubbleBelowTheDangerLineStopsTheBoardAndRunsTheCountdown)
{
    drawBoard(withCeiling(20, {"....1......"}), 209.9f);
    scene->boardFrozen = false;
    // The countdown starts from 7, so sixty frames, one second, leave 6. The freeze flag was
    // cleared above, so it is the danger that holds the board still.
    step(60);
    EXPECT_TRUE(scene->danger().inDanger);
    EXPECT_TRUE(scene->danger().countdownRunning);
    EXPECT_FLOAT_EQ(scene->boardNode()->getPositionY(), 209.9f);
    EXPECT_NEAR(scene->danger().dangerCountdown, 6, 1e-4);

    // A push-back lifts the board 4 points a frame while it lasts and resets the countdown.
    GameSceneTestAccess::play(*scene).pushBackTime = 0.5f;
    int risingFrames = 0;
    while (scene->play().pushBackTime > 0) {
        const float y = scene->boardNode()->getPositionY();
        step();
        ASSERT_FLOAT_EQ(scene->boardNode()->getPositionY(), y + 4);
        ++risingFrames;
    }
    // Half a second is 30 frames; 31 allows for rounding in the float that counts down.
    EXPECT_GE(risingFrames, 30);
    EXPECT_LE(risingFrames, 31);
    EXPECT_FALSE(scene->danger().countdownRunning);
    EXPECT_FLOAT_EQ(scene->danger().dangerCountdown, 7);
    const float top = scene->boardNode()->getPositionY();
    step();
    EXPECT_FALSE(scene->danger().inDanger);
    EXPECT_NEAR(scene->boardNode()->getPositionY(), top - 0.1f, 1e-4) << "slow descent below two thirds";
}

TEST_F(GameSceneLoopTest, TheBoardDescendsFastWhileItsLowestBubbleIsHigh)
{
    scene->boardFrozen = false;
    const float y = scene->boardNode()->getPositionY();
    step();
    EXPECT_NEAR(scene->boardNode()->getPositionY(), y - 1.5f, 1e-4);
}

TEST_F(GameSceneLoopTest, TheMultiplierIsTheProductOfTheScoreBuffs)
{
    // Tags 2 and 3 multiply the score by their own number while 5 must not count, so the product
    // is 2 * 3 = 6 and not 30.
    for (int tag : {2, 3, 5}) {
        mw::Node* buff = mw::Node::create();
        buff->setTag(tag);
        GameSceneTestAccess::play(*scene).activeBuffs.emplace_back(buff);
    }
    step();
    EXPECT_EQ(scene->counters().scoreMultiplier(), 6);
}

TEST_F(GameSceneLoopTest, WhilePausedOnlyTheGuideRuns)
{
    scene->boardFrozen = false;
    GameSceneTestAccess::play(*scene).paused = true;
    GameSceneTestAccess::shooter(*scene).showGuide = true;
    const float y = scene->boardNode()->getPositionY();
    const float playTime = scene->play().playTime;
    const int guideFrame = scene->shooter().guideFrame;
    step(10);
    EXPECT_FLOAT_EQ(scene->boardNode()->getPositionY(), y);
    EXPECT_FLOAT_EQ(scene->play().playTime, playTime);
    EXPECT_EQ(scene->shooter().guideFrame, guideFrame + 10);
}

TEST_F(GameSceneLoopTest, ANewRowComesWhenTheTopIsLessThanTwoRowsAboveTheView)
{
    scene->boardFrozen = true;
    // A frozen board stays where the test puts it. With 14 rows, 416 is still high enough and
    // 415.9 is not.
    scene->boardNode()->setPositionY(416);
    EXPECT_FALSE(scene->needNewRow());
    step();
    EXPECT_EQ(scene->grid().rowCount, 14);
    scene->boardNode()->setPositionY(415.9f);
    EXPECT_TRUE(scene->needNewRow());
    step();
    EXPECT_EQ(scene->grid().rowCount, 15);
    EXPECT_EQ(scene->boardBubbles().size(), 15u * 11u);
    for (int column = 0; column < 11; ++column) EXPECT_NE(scene->getBubbleAtGrid(column, 14), nullptr);
    // The board node has not moved, but the fifteenth row raised the top, so the need for a row is
    // gone.
    step();
    EXPECT_EQ(scene->grid().rowCount, 15) << "at most one row a frame, and only while needed";
}

TEST_F(GameSceneLoopTest, ALastShotLeavesTheLauncherEmptyNotHoldingTheShot)
{
    clearBoard();
    // The -1 leaves the reserve empty, and the cleared board has no colour to make a new one from.
    setBullets(2, -1);
    shootAt(300, 400);
    step();
    ASSERT_EQ(scene->flyingBubbles().size(), 1u);
    EXPECT_EQ(scene->shooter().currentBullet, nullptr);
    EXPECT_EQ(scene->shooter().nextBullet, nullptr);
    step(30);
    shootAt(300, 400);
    step();
    // The first shot may have left the scene by now, so none or one in flight is fine; two would
    // mean the empty launcher fired.
    EXPECT_LE(scene->flyingBubbles().size(), 1u);
}

TEST_F(GameSceneLoopTest, TheLauncherLoadsAgainOnceASettledShotLeavesBubblesOnTheBoard)
{
    // The 0 bubbles give no colour to load. Once the shot has settled, its own 2 is the only plain
    // colour there, so both new bullets must be 2.
    drawBoard(withCeiling(0, std::vector<std::string>(12, "00000000000")), 500);
    setBullets(2, -1);
    shootAt(240, 400);
    step();
    EXPECT_EQ(scene->shooter().currentBullet, nullptr) << "no plain colour on the board to make a reserve from";
    ASSERT_TRUE(stepUntilSettled());
    ASSERT_NE(scene->shooter().currentBullet, nullptr);
    EXPECT_EQ(scene->shooter().currentBullet->bubbleType, 2);
    ASSERT_NE(scene->shooter().nextBullet, nullptr);
    EXPECT_EQ(scene->shooter().nextBullet->bubbleType, 2);
    EXPECT_TRUE(stepUntil([this] { return scene->shooter().bulletReady; }, 25));
}

} // namespace
