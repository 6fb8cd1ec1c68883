/*
 * Checks how the automatic player chooses a shot and how it plays one in a running scene.
 * planShot() only looks at a board and its bullets and answers with a shot: its aim, target cell,
 * score and whether the reserve is swapped in first. beforeFrame() acts on the scene, so play()
 * calls it ahead of each engine frame and counts progress by shotsReleased(). The last tests leave
 * the scene out and hand planShot() a bare board model.
 */
#include "GameSceneHarness.h"

#include "game/AutoPlayer.h"

namespace {

using gametest::GameSceneHarness;

class AutoPlayerTest : public GameSceneHarness {
protected:
    void SetUp() override
    {
        GameSceneHarness::SetUp();
        // A failed ASSERT in the base SetUp() returns only from that function, so without this
        // check startGame() would run on a half-built harness.
        if (HasFatalFailure()) return;
        startGame(3);
    }

    // Plays until `shots` shots have settled or the board is empty.
    void play(int shots)
    {
        // The frame cap ends the loop when the player never fires, so a stuck player fails the
        // test's expectations instead of hanging it.
        for (int frame = 0; frame < 100000 && player.shotsReleased() < shots && !scene->boardBubbles().empty();
             ++frame) {
            player.beforeFrame(*scene);
            step();
        }
        stepUntilSettled();
    }

    AutoPlayer player;
};

TEST_F(AutoPlayerTest, ItBurstsAGroupItCanReach)
{
    drawBoard({"99999999999", "99999999999", "9999999..99", ".......22..", "...........", "..........."}, 600);
    setBullets(2, 5);
    const std::optional<AutoPlayer::Shot> shot = AutoPlayer::planShot(*scene);
    ASSERT_TRUE(shot.has_value());
    EXPECT_FALSE(shot->swapFirst);
    EXPECT_GE(shot->score, 1000);
    play(1);
    ASSERT_EQ(scene->destroyed.size(), 3u);
    for (const auto& burst : scene->destroyed) EXPECT_EQ(burst.bubbleType, 2);
}

// The first draw after seeding with 99 is noted and the generator seeded again. If planning drew
// even one number, the next draw would be the second of the sequence and differ.
TEST_F(AutoPlayerTest, PlanningChangesNeitherTheBoardNorTheRandomSequence)
{
    drawBoard({"11111111111", "22222222222", "3.3.3.3.3.3"}, 600);
    const auto before = boardCells();
    const float aim = scene->shooter().aimAngle;
    srand48(99);
    const long expected = lrand48();
    srand48(99);
    ASSERT_TRUE(AutoPlayer::planShot(*scene).has_value());
    EXPECT_EQ(lrand48(), expected);
    EXPECT_EQ(boardCells(), before);
    EXPECT_EQ(scene->shooter().aimAngle, aim);
    EXPECT_TRUE(scene->flyingBubbles().empty());
}

// The swap takes a frame of its own: beforeFrame() returns false for it and no shot is counted.
// play(1) therefore still has one shot to release, the 2 that completes the pair.
TEST_F(AutoPlayerTest, ItSwapsInAReserveThatDoesClearlyBetter)
{
    drawBoard({"99999999999", "99999999999", "....22....."}, 600);
    setBullets(5, 2);
    const std::optional<AutoPlayer::Shot> shot = AutoPlayer::planShot(*scene);
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(shot->swapFirst);
    EXPECT_FALSE(player.beforeFrame(*scene));
    step();
    EXPECT_EQ(scene->shooter().currentBullet->bubbleType, 2);
    play(1);
    EXPECT_EQ(scene->destroyed.size(), 3u);
}

// The bullet is made ready again before the pause, so the second refusal can come only from the
// pause.
TEST_F(AutoPlayerTest, ItDoesNothingWhileAShotFliesOrTheBulletIsNotReady)
{
    GameSceneTestAccess::shooter(*scene).bulletReady = false;
    EXPECT_FALSE(player.beforeFrame(*scene));
    GameSceneTestAccess::shooter(*scene).bulletReady = true;
    GameSceneTestAccess::play(*scene).paused = true;
    EXPECT_FALSE(player.beforeFrame(*scene));
    EXPECT_EQ(player.shotsReleased(), 0);
}

TEST_F(AutoPlayerTest, ItHoldsItsFireOnAnEmptyBoard)
{
    drawBoard({"...........", "..........."}, 600);
    setBullets(2, 3);
    EXPECT_FALSE(player.beforeFrame(*scene));
    step(2);
    EXPECT_TRUE(scene->flyingBubbles().empty());
    EXPECT_EQ(player.shotsReleased(), 0);
}

TEST_F(AutoPlayerTest, ItClearsASmallBoardThroughTouchesAlone)
{
    // New rows would keep refilling the board, and the loop in play() could then run to its shot
    // limit without ever finding it empty.
    scene->noNewRows = true;
    drawBoard({"12312312312", "23123123123", "31231231231", "1.2.3.1.2.3"}, 650);
    scene->loadBubbleBullet(scene->launcherPosition());
    play(60);
    EXPECT_TRUE(scene->boardBubbles().empty())
        << scene->boardBubbles().size() << " left after " << player.shotsReleased() << " shots";
    EXPECT_LT(player.shotsReleased(), 60);
}

} // namespace

namespace {

// A game seen without any scene: a board model and the bullets, as a verifier
// or a level tool would hand them over.
AutoPlayer::Situation situationWithoutScene(BubbleKind loaded, std::optional<BubbleKind> reserve)
{
    // Row 13 is the only row filled, with a pair of Colour2 in columns 4 and 5 among Colour9. Rows
    // count upwards, so a shot that touches it from below lands in row 12.
    Board board({13, BoardGrid::kColumns, {240, 800 - 14 * BoardGrid::kRowHeight}, 800,
                 ShotPhysics::WallLines::fromBounds(45, 435), std::nullopt});
    for (int column = 0; column < BoardGrid::kColumns; ++column) {
        board.add(column == 4 || column == 5 ? BubbleKind::Colour2 : BubbleKind::Colour9, column, 13);
    }
    AutoPlayer::Situation situation{board, AutoPlayer::Bullet{loaded, {240, 100}}, std::nullopt, {240, 100},
                                    {0, 0}, {480, 800}};
    if (reserve) {
        situation.reserve = AutoPlayer::Bullet{*reserve, {140, 130}};
    }
    return situation;
}

TEST(AutoPlayerOnTheModelTest, ItCompletesAGroupOnABoardModelAlone)
{
    const std::optional<AutoPlayer::Shot> shot = AutoPlayer::planShot(situationWithoutScene(BubbleKind::Colour2, {}));
    ASSERT_TRUE(shot.has_value());
    EXPECT_FALSE(shot->swapFirst);
    EXPECT_GE(shot->score, 1000);
    EXPECT_EQ(shot->target.y, 12);
}

// Colour5 matches nothing on this board while Colour2 completes the pair, so only the swap can
// burst. With the loaded bullet taken away there is neither a plan nor a list of shots.
TEST(AutoPlayerOnTheModelTest, ItSwapsForAReserveThatBurstsAndPlansNothingWithoutABullet)
{
    const std::optional<AutoPlayer::Shot> shot =
        AutoPlayer::planShot(situationWithoutScene(BubbleKind::Colour5, BubbleKind::Colour2));
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(shot->swapFirst);
    AutoPlayer::Situation empty = situationWithoutScene(BubbleKind::Colour2, {});
    empty.loaded.reset();
    EXPECT_FALSE(AutoPlayer::planShot(empty).has_value());
    EXPECT_TRUE(AutoPlayer::loadedShots(empty).empty());
}

} // namespace
