/*
 * Checks what the player sees after a burst: the points texts, the streak text and the fall of a
 * bubble that lost its hold. The fixture starts a real game and lets each bubble through the
 * scene's hooks score 10. Most tests then fire one prepared shot with burstThreeAndDropOne() and
 * read the visible labels of the running scene. The texts last only a short while, so they must be
 * read right after the shot settles.
 */
#include "GameSceneHarness.h"

#include "automation/SceneDump.h"

#include <algorithm>

namespace {

using gametest::GameSceneHarness;

using gametest::withCeiling;

class GameSceneFeedbackTest : public GameSceneHarness {
protected:
    void SetUp() override
    {
        GameSceneHarness::SetUp();
        if (HasFatalFailure()) return;
        startGame();
        scene->pointsPerBubble = 10;
    }

    static std::vector<std::string> labels()
    {
        return SceneDump::visibleLabels(mw::Director::getInstance()->getRunningScene());
    }

    static bool showing(const std::string& text)
    {
        const std::vector<std::string> shown = labels();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }

    // Shoots a 2 under the drawn pair of 2s (a group of three) that holds a 7 up.
    void burstThreeAndDropOne()
    {
        // The 7 in cell (6,0) touches only the two 2s, so it falls once they burst. With 10 points
        // a bubble that makes +30 for the group and +10 for the drop.
        drawBoard(withCeiling(10, {".....2.....", ".....27...."}), 500);
        setBullets(2, 4);
        shootAt(240, 400);
        // The release is delivered only by the next frame. Without this step no shot would be
        // flying yet and stepUntilSettled() would return at once.
        step();
        ASSERT_TRUE(stepUntilSettled());
    }
};

TEST_F(GameSceneFeedbackTest, ABurstAndTheDropAfterItEachShowTheirPointsWhereTheyHappenedAndGo)
{
    burstThreeAndDropOne();
    EXPECT_TRUE(showing("+30")) << "the group of three";
    EXPECT_TRUE(showing("+10")) << "the bubble that fell";
    // Turns the rise time into frames at 60 a second, with two to spare.
    step(static_cast<int>(BurstFeedback::kRiseSeconds * 60) + 2);
    EXPECT_FALSE(showing("+30"));
    EXPECT_FALSE(showing("+10"));
    EXPECT_EQ(scene->counters().score(), 40) << "the texts score nothing";
}

TEST_F(GameSceneFeedbackTest, NoPointsNoText)
{
    scene->pointsPerBubble = 0;
    burstThreeAndDropOne();
    for (const std::string& text : labels()) {
        EXPECT_NE(text.front(), '+') << text;
    }
}

// The burst adds one to the streak set before it: 0 becomes 1 and shows nothing, 1 becomes 2 and 4
// becomes 5.
TEST_F(GameSceneFeedbackTest, TheStreakShowsWhenItGrowsPastOne)
{
    struct Case {
        int comboBefore;
        const char* expected;
    };
    for (const Case c : {Case{0, nullptr}, Case{1, "Combo x2"}, Case{4, "Combo x5"}}) {
        GameSceneTestAccess::setStreak(*scene, c.comboBefore);
        burstThreeAndDropOne();
        const std::vector<std::string> shown = labels();
        const bool anyCombo = std::any_of(shown.begin(), shown.end(),
                                          [](const std::string& t) { return t.rfind("Combo", 0) == 0; });
        if (c.expected) {
            EXPECT_TRUE(showing(c.expected)) << c.comboBefore;
        } else {
            EXPECT_FALSE(anyCombo) << "a first burst is no streak";
        }
        // Gives the texts of this case two seconds to leave before the next board is drawn.
        step(120);
    }
}

TEST_F(GameSceneFeedbackTest, ADroppedBubbleFallsFasterEachFrameBeforeItBreaks)
{
    drawBoard(withCeiling(10, {".....2.....", ".....27...."}), 500);
    // Holding a reference keeps the bubble readable after the board and the scene have let go of
    // it.
    const mw::RefPtr<Bubble> seven = scene->getBubbleAtGrid(6, 0);
    ASSERT_NE(seven, nullptr);
    setBullets(2, 4);
    shootAt(240, 400);
    const auto onBoard = [&] {
        return std::find(scene->boardBubbles().begin(), scene->boardBubbles().end(), seven) !=
               scene->boardBubbles().end();
    };
    ASSERT_TRUE(stepUntil([&] { return !onBoard(); }));
    const float startY = seven->getPositionY();
    std::vector<float> heights;
    // Samples the height once a frame while the bubble falls; a changed scale marks the start of
    // its breaking.
    while (seven->getParent() && seven->getScale() == 1.0f && heights.size() < 120) {
        heights.push_back(seven->getPositionY());
        step();
    }
    ASSERT_GT(heights.size(), 20u) << "it falls for a while before it breaks";
    EXPECT_LT(heights.back(), startY - 100);
    // Compares each frame's move with the one before, so it needs three heights. Moves are
    // negative: -4 after -3 passes, and the small margin absorbs rounding.
    for (std::size_t i = 2; i < heights.size(); ++i) {
        EXPECT_LT(heights[i] - heights[i - 1], heights[i - 1] - heights[i - 2] + 1e-3f) << "frame " << i;
    }
    EXPECT_GT(seven->getPositionX(), scene->getRealPositonOfGrid(6, 0).x) << "right of the middle, it drifts right";
    ASSERT_TRUE(stepUntil([&] { return seven->getParent() == nullptr; }, 120)) << "then it breaks and goes";
}

} // namespace
