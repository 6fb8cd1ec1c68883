/*
 * Checks the flight of shots frame by frame: moving, bouncing off a wall, landing, leaving at the
 * top and what fireball, arrow and thunder do to the bubbles they meet. fly() puts a shot into the
 * scene with a direction, and advance() runs the flight step by hand, so each test knows the
 * height at every step. A step moves a shot by 25, and the step returns the shot that ended on the
 * board in that frame, or null. Hits show up in the recorded hook calls, whose last number tells
 * the kind of destruction.
 */
#include "GameSceneHarness.h"

namespace {

using gametest::GameSceneHarness;
using gametest::HarnessScene;
using Hook = HarnessScene::HookCall;

// Shots are stepped through the scene's flight step directly; the scene is
// shown but not started, so the frame loop leaves them alone.
class GameSceneFlightTest : public GameSceneHarness {
protected:
    void SetUp() override
    {
        GameSceneHarness::SetUp();
        if (HasFatalFailure()) return;
        showScene();
        takeSounds();
    }

    Bubble* fly(int type, const mw::Vec2& from, const mw::Vec2& velocity)
    {
        // A shot in flight has no cell yet and carries column 0, row 0, which is why a spent arrow
        // is recorded at (0, 0).
        Bubble* shot = Bubble::objectWithID(type, 0, 0);
        shot->setPosition(from);
        shot->velocity = velocity;
        scene->addChild(shot, 3);
        scene->launchShot(shot);
        return shot;
    }

    // Runs the flight step `frames` times; the last step's result.
    Bubble* advance(int frames)
    {
        // Only the last step's result is kept, so a landing in an earlier step goes unseen; tests
        // that expect one advance by a single frame.
        Bubble* result = nullptr;
        for (int i = 0; i < frames; ++i) result = scene->updateFlyingBubble(kFrameTime);
        return result;
    }

    // The step counts in these tests rest on this length: 15 steps carry a shot from 100 up to
    // 475.
    static constexpr float kFrameTime = 1.0f / 60;
};

// After 15 steps the shot is at 100 + 15 * 25 = 475 and touches nothing; the 16th takes it to 500,
// where it meets (5,0). It settles in row -1, one row height of 32 below the board's 500, and is
// linked both ways to the two bubbles above.
TEST_F(GameSceneFlightTest, TheWorkedExampleLandsInCellFiveMinusOne)
{
    drawBoard({"11111111111"}, 500);
    ASSERT_FLOAT_EQ(scene->danger().lowestBubbleY, 500);
    Bubble* shot = fly(2, {240, 100}, {0, 1});
    EXPECT_EQ(advance(15), nullptr);
    EXPECT_FLOAT_EQ(shot->getPositionY(), 475);
    EXPECT_EQ(scene->meetAnyBubble({240, 475}), nullptr);
    EXPECT_EQ(scene->meetAnyBubble({240, 500}), scene->getBubbleAtGrid(5, 0));
    EXPECT_EQ(advance(1), shot);
    EXPECT_EQ(shot->column, 5);
    EXPECT_EQ(shot->row, -1);
    EXPECT_EQ(shot->getParent(), scene->boardNode());
    EXPECT_EQ(scene->sceneCentreOf(shot), mw::Vec2(248.75f, 468));
    EXPECT_TRUE(scene->flyingBubbles().empty());
    EXPECT_EQ(scene->boardBubbles().back().get(), shot);
    EXPECT_EQ(shot->topLeft, scene->getBubbleAtGrid(5, 0));
    EXPECT_EQ(shot->topRight, scene->getBubbleAtGrid(6, 0));
    EXPECT_EQ(scene->getBubbleAtGrid(6, 0)->bottomLeft, shot);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"BubbleTouch"});
}

// Each step moves the shot about 24.1 to the right (25 * cos 15°). Seven steps reach about 409;
// the eighth would pass 433, so it is set on the line at 417.5, which is 17.5 inside the right
// bound of 435, and turned back.
TEST_F(GameSceneFlightTest, AShotAtMinusFifteenBouncesOnTheRightWallLine)
{
    clearBoard();
    GameSceneTestAccess::danger(*scene).lowestBubbleY = scene->visibleSize().height;
    Bubble* shot = fly(1, {240, 100}, ShotPhysics::direction(-15));
    advance(7);
    EXPECT_LT(shot->getPositionX(), 417.5f);
    EXPECT_GT(shot->velocity.x, 0);
    advance(1);
    EXPECT_FLOAT_EQ(shot->getPositionX(), 417.5f);
    EXPECT_LT(shot->velocity.x, 0);
    advance(1);
    EXPECT_LT(shot->getPositionX(), 417.5f);
}

TEST_F(GameSceneFlightTest, AShotThatMissesLeavesAtTheTop)
{
    clearBoard();
    GameSceneTestAccess::danger(*scene).lowestBubbleY = scene->visibleSize().height;
    Bubble* shot = fly(1, {240, 100}, {0, 1});
    advance(28); // y 800
    ASSERT_EQ(scene->flyingBubbles().size(), 1u);
    EXPECT_EQ(advance(1), nullptr); // y 825 is past 816
    EXPECT_TRUE(scene->flyingBubbles().empty());
    EXPECT_EQ(shot->getParent(), nullptr);
    EXPECT_TRUE(scene->boardBubbles().empty());
    // The shot changed nothing on the board, so nothing can have lost its hold.
    EXPECT_FALSE(scene->requests().needDropCheck());
}

// At 500 the fireball burns two bubbles of row 0, at 525 two of row 1, and flies on, leaving 22 -
// 4 = 18. The drop check waits until it is gone: 29 steps in all bring it to 825, past the top.
TEST_F(GameSceneFlightTest, AFireballBurnsThroughARowAndAsksForADropCheckWhenItLeaves)
{
    drawBoard({"11111111111", "22222222222"}, 500);
    Bubble* fireball = fly(Bubble::kFireball, {240, 100}, {0, 1});
    EXPECT_EQ(advance(16), nullptr);
    EXPECT_EQ(scene->destroyed, (std::vector<Hook>{{2, 5, 0, 11}, {2, 6, 0, 11}}));
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"FireBall", "FireBall"}));
    EXPECT_EQ(advance(1), nullptr);
    EXPECT_EQ(scene->destroyed.size(), 4u);
    EXPECT_EQ(scene->destroyed[2], (Hook{1, 4, 1, 11}));
    EXPECT_EQ(scene->destroyed[3], (Hook{1, 5, 1, 11}));
    EXPECT_EQ(scene->boardBubbles().size(), 18u);
    EXPECT_FALSE(scene->requests().needDropCheck());
    advance(12);
    EXPECT_TRUE(scene->requests().needDropCheck());
    EXPECT_TRUE(scene->flyingBubbles().empty());
    EXPECT_EQ(fireball->getParent(), nullptr);
    EXPECT_EQ(scene->destroyed.size(), 4u);
}

// Both shots reach the board in the same step, but a step reports one landing. The first shot must
// stay in flight and land in the next frame, not be lost.
TEST_F(GameSceneFlightTest, OnlyTheLaterOfTwoShotsMeetingTheBoardLandsInAFrame)
{
    drawBoard({"11111111111"}, 500);
    Bubble* first = fly(2, {100, 475}, {0, 1});
    Bubble* second = fly(3, {380, 475}, {0, 1});
    EXPECT_EQ(advance(1), second);
    EXPECT_EQ(scene->flyingBubbles().size(), 1u);
    EXPECT_EQ(scene->flyingBubbles()[0].get(), first);
    EXPECT_EQ(advance(1), first);
    EXPECT_TRUE(scene->flyingBubbles().empty());
}

// The arrow is recorded after its target, with kind -1 instead of the 12 that marks what an arrow
// struck. Unlike the fireball it asks for the drop check at once.
TEST_F(GameSceneFlightTest, AnArrowDestroysTheFirstBubbleItMeetsAndItself)
{
    drawBoard({"11111111111", "22222222222"}, 500);
    Bubble* arrow = fly(Bubble::kArrow, {240, 475}, {0, 1});
    EXPECT_EQ(advance(1), arrow);
    EXPECT_EQ(scene->destroyed, (std::vector<Hook>{{2, 5, 0, 12}, {12, 0, 0, -1}}));
    EXPECT_TRUE(scene->flyingBubbles().empty());
    EXPECT_TRUE(scene->requests().needDropCheck());
    EXPECT_EQ(scene->boardBubbles().size(), 21u);
}

TEST_F(GameSceneFlightTest, AnArrowThatStruckIsSpentEvenWhenAnotherShotLandsThatFrame)
{
    drawBoard({"11111111111", "22222222222"}, 500);
    fly(Bubble::kArrow, {100, 475}, {0, 1});
    Bubble* plain = fly(3, {380, 475}, {0, 1});
    EXPECT_EQ(advance(1), plain);
    EXPECT_TRUE(scene->flyingBubbles().empty());
    EXPECT_EQ(scene->destroyed.size(), 2u); // its target and the arrow itself
    EXPECT_EQ(scene->destroyed[1].bubbleType, Bubble::kArrow);
    // An arrow still in flight would strike again in these extra steps and lengthen the list.
    advance(5);
    EXPECT_EQ(scene->destroyed.size(), 2u);
}

TEST_F(GameSceneFlightTest, ThunderStrikesEveryBubbleOfTheKindItMeets)
{
    // Play has to be under way for the later checks to mean something: they compare the pause and
    // the play time while the strike runs.
    GameSceneTestAccess::play(*scene).started = true;
    drawBoard({"11311111111", "33333333333"}, 500);
    Bubble* thunder = fly(Bubble::kThunder, {240, 475}, {0, 1});
    EXPECT_EQ(advance(1), thunder);
    // Twelve of the 22 bubbles are 3s, eleven in row 0 and one in row 1. They leave the board at
    // once, but reach the destroy hook only when the delay ends.
    EXPECT_EQ(scene->boardBubbles().size(), 10u);
    EXPECT_EQ(scene->getBubbleAtGrid(2, 1), nullptr);
    EXPECT_TRUE(scene->play().paused);
    EXPECT_FALSE(scene->requests().needDropCheck());
    EXPECT_TRUE(scene->destroyed.empty()) << "the struck bubbles burst half a second later";
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"ThunderBubble", "BubbleTouch"}));
    EXPECT_TRUE(scene->flyingBubbles().empty());
    // The delays were started outside a frame: they run out in the 30th frame.
    const float playTime = scene->play().playTime;
    step(29);
    EXPECT_TRUE(scene->play().paused);
    EXPECT_TRUE(scene->destroyed.empty());
    EXPECT_FLOAT_EQ(scene->play().playTime, playTime) << "the loop is paused while actionNode runs on";
    step();
    EXPECT_FALSE(scene->play().paused);
    EXPECT_TRUE(scene->requests().needDropCheck());
    ASSERT_EQ(scene->destroyed.size(), 12u);
    for (const Hook& h : scene->destroyed) {
        EXPECT_EQ(h.bubbleType, 3);
        EXPECT_EQ(h.kind, 13);
    }
}

} // namespace
