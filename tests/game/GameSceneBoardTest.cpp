/*
 * Checks the rules of the board: its starting layout and links, the choice of colours, bursting,
 * dropping and the special bubbles. Most tests draw a small board, put a bubble straight into a
 * cell with land() and compare what the scene's hooks recorded, in order. Resolving a landed
 * bubble raises requests, which serveBoardRequests() then carries out, so both calls are needed
 * before anything is checked. Drop tests likewise collect the secured bubbles first, because the
 * drop takes whatever that pass did not reach. The recorded lists last as long as the scene, so
 * tests that draw several boards clear them in between.
 */
#include "GameSceneHarness.h"

#include <algorithm>

namespace {

using gametest::GameSceneHarness;
using gametest::HarnessScene;
using Hook = HarnessScene::HookCall;

class GameSceneBoardTest : public GameSceneHarness {
protected:
    void SetUp() override
    {
        GameSceneHarness::SetUp();
        if (HasFatalFailure()) return;
        showScene();
        // Points the scene at the silent engine that takeSounds() reads, and the call after it
        // throws away the sounds of the start, so a test sees only those it caused.
        GameSceneTestAccess::engine(*scene).audioEngine = audio;
        takeSounds();
    }

    // Lands a bubble of `type` in the cell and resolves it as the frame loop does.
    Bubble* land(int type, int column, int row)
    {
        // place() bypasses the palette rotation, so the kind that lands is exactly `type`. The
        // returned pointer holds no reference, and the bubble may have left the board by then.
        Bubble* b = place(type, column, row);
        scene->resolveLandedBubble(b);
        scene->serveBoardRequests();
        return b;
    }

    // Compares addresses only and never reads `b`, because the bubble asked about may already have
    // been removed.
    bool onBoard(const Bubble* b) const
    {
        return std::any_of(scene->boardBubbles().begin(), scene->boardBubbles().end(),
                           [b](const mw::RefPtr<Bubble>& x) { return x.get() == b; });
    }
};

TEST_F(GameSceneBoardTest, TheStartingBoardHasFourteenFullRowsAndOnlyAReserveBubble)
{
    ASSERT_EQ(scene->boardBubbles().size(), 14u * 11u);
    EXPECT_EQ(scene->grid().rowCount, 14);
    for (int row = 0; row < 14; ++row)
        for (int column = 0; column < 11; ++column) EXPECT_NE(scene->getBubbleAtGrid(column, row), nullptr);
    // No bullet is loaded because showScene(), unlike startGame(), does not call
    // loadBubbleBullet().
    EXPECT_EQ(scene->shooter().currentBullet, nullptr);
    ASSERT_NE(scene->shooter().nextBullet, nullptr);
    EXPECT_TRUE(Bubble::isPlainColor(scene->shooter().nextBullet->bubbleType));
    EXPECT_EQ(scene->shooter().aimAngle, -90);
    // A shift of 8 would leave the colours as asked, as place() uses it, so the range 0 to 7 means
    // a starting palette is always rotated.
    EXPECT_GE(scene->grid().colorShift, 0);
    EXPECT_LE(scene->grid().colorShift, 7);
    EXPECT_EQ(scene->shooter().guideDots.size(), 25u);
    EXPECT_FLOAT_EQ(scene->sides().leftBound, 45);
    EXPECT_FLOAT_EQ(scene->sides().rightBound, 435);
    EXPECT_FLOAT_EQ(scene->sides().leftWall->getPositionX(), 40);
    EXPECT_FLOAT_EQ(scene->sides().rightWall->getPositionX(), 440);
}

TEST_F(GameSceneBoardTest, EveryLinkOfTheStartingBoardIsTheNeighbourCellAndLinksBack)
{
    for (const mw::RefPtr<Bubble>& b : scene->boardBubbles()) {
        for (int d = 0; d < BoardGrid::kDirectionCount; ++d) {
            const auto dir = static_cast<GameScene::RelativePos>(d);
            Bubble* linked = scene->getBubbleInRelativePos(dir, b);
            // The stored link is held against the cell worked out from column and row. Where that
            // cell is empty or off the board, both sides must be null.
            EXPECT_EQ(linked, scene->getBubbleAtGrid(scene->getBubbleInRelativePos(dir, b->column, b->row)))
                << b->column << "," << b->row << " dir " << d;
            if (linked) {
                EXPECT_EQ(scene->getBubbleInRelativePos(BoardGrid::opposite(dir), linked), b.get());
            }
        }
    }
    // An inner bubble has all six.
    Bubble* inner = scene->getBubbleAtGrid(5, 6);
    for (int d = 0; d < BoardGrid::kDirectionCount; ++d)
        EXPECT_NE(scene->getBubbleInRelativePos(static_cast<GameScene::RelativePos>(d), inner), nullptr);
}

TEST_F(GameSceneBoardTest, APaletteRotationAppliesToPlainColoursOnly)
{
    // With shift 3 a plain colour k becomes (3 + k) mod 9 + 1: 1 gives 5, 9 gives 4 and 6 gives 1.
    // Blanks (0) and specials (10, 14) pass through unchanged.
    GameSceneTestAccess::grid(*scene).colorShift = 3;
    const std::pair<int, int> cases[] = {{1, 5}, {9, 4}, {6, 1}, {0, 0}, {10, 10}, {14, 14}};
    int column = 0;
    for (const auto& [asked, made] : cases) {
        clearBoard();
        Bubble* b = scene->createBubbleAt(asked, column++, 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->bubbleType, made) << asked;
        EXPECT_EQ(b->getPosition(), scene->getRealPositonOfGrid(b->column, 0));
    }
}

// Drawing until a plain colour comes up would never end on a board of blanks and specials, so the
// answer must be -1 before any draw. The generator still giving its first number afterwards shows
// that none was taken.
TEST_F(GameSceneBoardTest, RandomColourEndsWithoutDrawingWhenNoPlainColourIsLeft)
{
    clearBoard();
    EXPECT_EQ(scene->getRandomColor(), -1);
    drawBoard({"0A0T0X0S0F0"}, 500);
    srand48(7);
    const long firstDraw = lrand48();
    srand48(7);
    EXPECT_EQ(scene->getRandomColor(), -1);
    EXPECT_EQ(lrand48(), firstDraw);
}

// The only plain colour is the last of 20 bubbles, index 19. The loop replays the expected draws,
// each taken modulo the board size, until that index comes up, and notes the number after it.
// getRandomColor() must leave the generator at that same place.
TEST_F(GameSceneBoardTest, RandomColourDrawsUntilAPlainColourComesUp)
{
    drawBoard({"0000000000", "0000000003"}, 500);
    srand48(11);
    const std::size_t size = scene->boardBubbles().size();
    int draws = 0;
    while (static_cast<std::size_t>(lrand48()) % size != size - 1) ++draws;
    const long afterwards = lrand48();
    srand48(11);
    EXPECT_EQ(scene->getRandomColor(), 3);
    EXPECT_EQ(lrand48(), afterwards);
    // Makes sure that this seed misses at least once, or the test would not exercise the repeated
    // draw.
    EXPECT_GT(draws, 0);
}

TEST_F(GameSceneBoardTest, AGroupOfTwoBurstsNothingAndEndsTheCombo)
{
    drawBoard({"11111111111", "2..........", "..........."}, 500);
    GameSceneTestAccess::setStreak(*scene, 3);
    Bubble* shot = land(2, 0, 0);
    EXPECT_EQ(scene->counters().comboCount(), 0);
    EXPECT_TRUE(onBoard(shot));
    EXPECT_TRUE(scene->destroyed.empty());
    EXPECT_TRUE(takeSounds().empty());
}

// The landed 2 touches (0,1) and (1,1), and (1,2) is reached only through them. The expected order
// is depth first: (1,2) comes before (1,1). Four bubbles burst but only two sounds play, and the
// streak grows from 1 to 2.
TEST_F(GameSceneBoardTest, AGroupBurstsTransitivelyAndPlaysBreakTwice)
{
    drawBoard({"11111111111", ".2.........", "22.........", "..........."}, 500);
    GameSceneTestAccess::setStreak(*scene, 1);
    land(2, 1, 0);
    EXPECT_EQ(scene->counters().comboCount(), 2);
    const std::vector<Hook> expected = {{2, 1, 0, -1}, {2, 0, 1, -1}, {2, 1, 2, -1}, {2, 1, 1, -1}};
    EXPECT_EQ(scene->destroyed, expected);
    EXPECT_EQ(scene->boardBubbles().size(), 11u);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"Break", "Break"}));
    EXPECT_FALSE(scene->requests().needBurst());
    EXPECT_FALSE(scene->requests().needDropCheck());
}

// The landed bubble sits in row 0, so its height is the board's own y. The line is at 194: a shot
// at exactly 194 stays, one at 193.9 goes, and it goes through the destroy hook like a burst
// bubble.
TEST_F(GameSceneBoardTest, APlainShotThatBurstsNothingBelowTheLineIsRemoved)
{
    struct Case {
        float boardY;
        bool removed;
    };
    for (const Case c : {Case{193.9f, true}, Case{150, true}, Case{194, false}, Case{300, false}}) {
        drawBoard({"11111111111", "..........."}, c.boardY);
        scene->destroyed.clear();
        Bubble* shot = land(3, 5, 0);
        EXPECT_EQ(!onBoard(shot), c.removed) << c.boardY;
        EXPECT_EQ(scene->destroyed.size(), c.removed ? 1u : 0u) << c.boardY;
        EXPECT_EQ(scene->getBubbleAtGrid(5, 0) == nullptr, c.removed);
    }
}

// The 3 hangs from the top row and stays. The two 4s touch only each other and the 5 touches
// nothing, so they fall, in the order they were placed: top row first, left to right. That leaves
// 11 + 1 bubbles.
TEST_F(GameSceneBoardTest, IslandsThatMissTheTopRowDropInBoardOrder)
{
    drawBoard({"11111111111", "3..........", ".........44", "5.........."}, 500);
    scene->collectAllSecuredBubbles();
    scene->dropDisconectedBubbles();
    const std::vector<Hook> expected = {{4, 9, 1, -1}, {4, 10, 1, -1}, {5, 0, 0, -1}};
    EXPECT_EQ(scene->dropped, expected);
    EXPECT_EQ(scene->boardBubbles().size(), 12u);
    EXPECT_EQ(scene->getBubbleAtGrid(9, 2), nullptr);
    EXPECT_EQ(scene->getBubbleAtGrid(0, 3)->bottomRight, nullptr) << "a dropped bubble leaves no link behind";
}

TEST_F(GameSceneBoardTest, AFullySecuredBoardDropsNothing)
{
    scene->collectAllSecuredBubbles();
    scene->dropDisconectedBubbles();
    EXPECT_TRUE(scene->dropped.empty());
    EXPECT_EQ(scene->grid().securedBubbles.size(), scene->boardBubbles().size());
}

// A blank alone in the top row holds nothing, so it falls together with the 2 below it. With a 1
// beside it the blank is secured through that neighbour and stays, and so does the 2, which
// touches the 1 as well.
TEST_F(GameSceneBoardTest, ABlankInTheTopRowCarriesButDoesNotAnchor)
{
    drawBoard({"0..........", "2..........", "..........."}, 500);
    scene->collectAllSecuredBubbles();
    scene->dropDisconectedBubbles();
    EXPECT_EQ(scene->dropped, (std::vector<Hook>{{0, 0, 2, -1}, {2, 0, 1, -1}}));

    scene->dropped.clear();
    drawBoard({"01.........", "2..........", "..........."}, 500);
    scene->collectAllSecuredBubbles();
    scene->dropDisconectedBubbles();
    EXPECT_TRUE(scene->dropped.empty());
}

// Board order puts the spread before the bomb, so the bomb is the one left in reserve. The loaded
// bullet is not touched.
TEST_F(GameSceneBoardTest, ADroppedSpecialBecomesTheReserveBubbleTheLastOneWins)
{
    setBullets(1, 2);
    drawBoard({"11111111111", "...........", "S....X....."}, 500);
    scene->collectAllSecuredBubbles();
    scene->dropDisconectedBubbles();
    ASSERT_EQ(scene->dropped.size(), 2u);
    EXPECT_EQ(scene->shooter().nextBullet->bubbleType, Bubble::kBomb);
    EXPECT_EQ(scene->shooter().currentBullet->bubbleType, 1);
}

TEST_F(GameSceneBoardTest, ASpreadRecoloursItsSurroundingsInTheLoadedColour)
{
    setBullets(2, 4);
    drawBoard({"11111111111", "33333333333", "33333333333", "..........."}, 500);
    Bubble* spread = land(Bubble::kSpread, 5, 0);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"Spread"});
    EXPECT_EQ(scene->requests().spreadColor(), 2);
    // The colour is settled on landing, but the recolouring runs over the following frames, so the
    // kinds are read only after a second of play.
    step(60);
    EXPECT_EQ(spread->bubbleType, 2);
    EXPECT_EQ(scene->getBubbleAtGrid(5, 1)->bubbleType, 2);
    EXPECT_EQ(scene->getBubbleAtGrid(5, 2)->bubbleType, 2);
    EXPECT_EQ(scene->getBubbleAtGrid(0, 3)->bubbleType, 1) << "beyond the spread's reach";
    EXPECT_EQ(scene->getBubbleAtGrid(0, 1)->bubbleType, 3) << "beyond the spread's reach";
    EXPECT_TRUE(scene->destroyed.empty()) << "recoloured bubbles do not burst by themselves";
}

// No plain colour is loaded, in reserve or on the board, so the spread colour is -1 and every
// bubble must keep its kind, the spread included.
TEST_F(GameSceneBoardTest, ASpreadWithNoPlainColourLeftRecoloursNothing)
{
    setBullets(Bubble::kArrow, Bubble::kBomb);
    drawBoard({"00000000000", "00000000000", "..........."}, 500);
    Bubble* spread = land(Bubble::kSpread, 5, 0);
    EXPECT_EQ(scene->requests().spreadColor(), -1);
    step(60);
    EXPECT_EQ(spread->bubbleType, Bubble::kSpread);
    for (const mw::RefPtr<Bubble>& b : scene->boardBubbles())
        if (b != spread) {
            EXPECT_EQ(b->bubbleType, 0);
        }
    EXPECT_TRUE(scene->grid().linkedBubbles.empty());
}

// Distance is counted in steps between neighbouring cells. From (5,0) one step up and left reaches
// (4,1) and four more to the left reach (0,1), which is five in all and out of reach. Straight up,
// row 4 is the last row within four steps.
TEST_F(GameSceneBoardTest, ABombDestroysFourStepsAroundItselfAndDropsTheRest)
{
    drawBoard({"11111111111", "22222222222", "33333333333", "44444444444", "55555555555", "66666666666", "..........."},
              500);
    land(Bubble::kBomb, 5, 0);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"Bomb", "Break", "Break"}));
    ASSERT_FALSE(scene->destroyed.empty());
    EXPECT_EQ(scene->destroyed.front(), (Hook{Bubble::kBomb, 5, 0, -1}));
    for (const Hook& h : scene->destroyed) EXPECT_LE(h.row, 4) << "at most four steps up";
    EXPECT_NE(scene->getBubbleAtGrid(5, 5), nullptr);
    EXPECT_EQ(scene->getBubbleAtGrid(5, 1), nullptr);
    EXPECT_NE(scene->getBubbleAtGrid(0, 1), nullptr) << "row 1 column 0 is five steps from the bomb";
}

// Removing a node that is no active buff must leave the list alone; removing the buff must clear
// both its list entry and its place in the scene.
TEST_F(GameSceneBoardTest, RemoveTrashTakesABuffOutOfTheActiveList)
{
    mw::Node* buff = mw::Node::create();
    buff->setName(GameScene::kBuffName);
    buff->setTag(3);
    scene->addChild(buff);
    GameSceneTestAccess::play(*scene).activeBuffs.emplace_back(buff);
    mw::Node* other = mw::Node::create();
    scene->addChild(other);
    scene->removeTrash(other);
    EXPECT_EQ(scene->play().activeBuffs.size(), 1u);
    scene->removeTrash(buff);
    EXPECT_TRUE(scene->play().activeBuffs.empty());
    EXPECT_EQ(buff->getParent(), nullptr);
}

} // namespace
