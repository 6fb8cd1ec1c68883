/*
 * Checks a single bubble: its look and size for each kind, its power overlay, its timed actions
 * and its links to neighbours. Most tests only create bubbles and read them back. Those about time
 * go through shown(), because actions advance only for a node in a running scene, and then count
 * frames of a sixtieth of a second. Links are plain pointers held on both sides, which the tests
 * set by hand.
 */
#include "GameSceneHarness.h"

#include "game/Bubble.h"

namespace {

using gametest::GameSceneHarness;

class BubbleTest : public GameSceneHarness {
protected:
    // A bubble shown in a running scene, so its actions run.
    Bubble* shown(int type)
    {
        // The scene is made once per test, on first use, and stepped so that it is running before
        // a bubble joins it.
        if (!stage) {
            stage = mw::Scene::create();
            mw::Director::getInstance()->runWithScene(stage);
            step();
        }
        Bubble* b = Bubble::objectWithID(type, 0, 0);
        stage->addChild(b);
        return b;
    }
    mw::Scene* stage = nullptr;
};

TEST_F(BubbleTest, EveryKindShowsAtItsDisplaySize)
{
    for (int type = 0; type <= 14; ++type) {
        Bubble* b = Bubble::objectWithID(type, 3, 4);
        ASSERT_NE(b, nullptr) << type;
        EXPECT_EQ(b->bubbleType, type);
        EXPECT_EQ(b->column, 3);
        EXPECT_EQ(b->row, 4);
        EXPECT_EQ(b->power, 0);
        EXPECT_FALSE(b->shaking);
        EXPECT_EQ(b->topLeft, nullptr);
        EXPECT_TRUE(b->isCascadeOpacityEnabled());
        // The bounding box includes the node's scale, so this is the size on screen, not that of
        // the sprite frame.
        const mw::Rect box = b->getBoundingBox();
        EXPECT_FLOAT_EQ(box.size.width, 36) << type;
        EXPECT_FLOAT_EQ(box.size.height, type == 0 ? 32 : 36) << type;
    }
}

// Kinds run from 0 to 14; the first number past either end gives null, which a caller has to
// expect.
TEST_F(BubbleTest, AKindWithoutAFrameMakesNoBubble)
{
    EXPECT_EQ(Bubble::objectWithID(15, 0, 0), nullptr);
    EXPECT_EQ(Bubble::objectWithID(-1, 0, 0), nullptr);
}

TEST_F(BubbleTest, SpecialsLoseTheirPowerPlainColoursKeepIt)
{
    Bubble* plain = Bubble::objectWithID(2, 0, 0);
    plain->setPower(3);
    ASSERT_NE(plain->getChildByName(Bubble::kOverlayName), nullptr);
    plain->setBubbleColor(7);
    EXPECT_EQ(plain->bubbleType, 7);
    EXPECT_EQ(plain->power, 3);
    EXPECT_NE(plain->getChildByName(Bubble::kOverlayName), nullptr);
    EXPECT_FLOAT_EQ(plain->getBoundingBox().size.width, 36);

    // Turning into one of the kinds 10 to 14 resets the power and removes the overlay with it,
    // whereas the plain colour 7 above kept both.
    for (int special = 10; special <= 14; ++special) {
        Bubble* b = Bubble::objectWithID(1, 0, 0);
        b->setPower(5);
        b->setBubbleColor(special);
        EXPECT_EQ(b->power, 0) << special;
        EXPECT_EQ(b->getChildByName(Bubble::kOverlayName), nullptr) << special;
        EXPECT_EQ(b->getSpriteFrame(),
                  mw::SpriteFrameCache::getInstance()->getSpriteFrameByName(Bubble::frameName(special)));
    }
}

TEST_F(BubbleTest, PowerOverlaySitsAtTheCentre)
{
    Bubble* b = Bubble::objectWithID(4, 0, 0);
    b->setPower(0);
    // Power 0 means no overlay node at all, rather than a hidden one.
    EXPECT_EQ(b->getChildrenCount(), 0u);
    b->setPower(2);
    mw::Node* overlay = b->getChildByName(Bubble::kOverlayName);
    ASSERT_NE(overlay, nullptr);
    // A child's position is in its parent's own unscaled coordinates, hence the content size and
    // not the bounding box.
    EXPECT_EQ(overlay->getPosition(), mw::Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2));
    EXPECT_FLOAT_EQ(overlay->getScale(), 1.2f);
    EXPECT_EQ(overlay->getLocalZOrder(), 3);
}

TEST_F(BubbleTest, ADelayedRecolourHappensAfterItsDelay)
{
    Bubble* b = shown(1);
    b->setBubbleColor(6, 0.5f);
    // Half a second is 30 frames: after 29 the old colour still shows, and the next step changes
    // it.
    step(29);
    EXPECT_EQ(b->bubbleType, 1);
    step();
    EXPECT_EQ(b->bubbleType, 6);
}

TEST_F(BubbleTest, ShakingSixSecondsPulsesTwentyFourTimesOverTwelveSeconds)
{
    Bubble* b = shown(3);
    // The bubble is scaled to its display size, so the pulse is measured from this scale and not
    // from 1.
    const float rest = b->getScaleX();
    b->startShaking(6);
    EXPECT_TRUE(b->shaking);
    int peaks = 0;
    for (int frame = 1; frame < 720; ++frame) {
        step();
        // A pulse lasts 720 / 24 = 30 frames and adds one to the count, at its top; the small
        // tolerance allows for float rounding.
        if (b->getScaleX() >= rest + 0.2f - 1e-4f) ++peaks;
        ASSERT_TRUE(b->shaking) << "frame " << frame;
    }
    // Frame 720 completes the twelve seconds: the shaking flag drops on this step, not earlier,
    // and the scale is back at rest.
    step();
    EXPECT_FALSE(b->shaking);
    EXPECT_EQ(peaks, 24);
    EXPECT_FLOAT_EQ(b->getScaleX(), rest);
}

// Each pair is linked from both sides, with opposite names: the centre's topLeft holds the centre
// as its bottomRight.
TEST_F(BubbleTest, DisconnectClearsTheNeighboursLinksOnly)
{
    Bubble* centre = Bubble::objectWithID(1, 5, 5);
    std::vector<Bubble*> around;
    for (int i = 0; i < 6; ++i) around.push_back(Bubble::objectWithID(2, 0, 0));
    centre->topLeft = around[0];
    around[0]->bottomRight = centre;
    centre->topRight = around[1];
    around[1]->bottomLeft = centre;
    centre->bottomLeft = around[2];
    around[2]->topRight = centre;
    centre->bottomRight = around[3];
    around[3]->topLeft = centre;
    centre->left = around[4];
    around[4]->right = centre;
    centre->right = around[5];
    around[5]->left = centre;
    around[4]->topRight = around[0]; // an unrelated link survives

    centre->disconnectBubble();

    EXPECT_EQ(around[0]->bottomRight, nullptr);
    EXPECT_EQ(around[1]->bottomLeft, nullptr);
    EXPECT_EQ(around[2]->topRight, nullptr);
    EXPECT_EQ(around[3]->topLeft, nullptr);
    EXPECT_EQ(around[4]->right, nullptr);
    EXPECT_EQ(around[5]->left, nullptr);
    EXPECT_EQ(around[4]->topRight, around[0]);
    // The centre keeps its own pointers, so its former neighbours can still be reached from it
    // after the call.
    EXPECT_EQ(centre->topLeft, around[0]);
    EXPECT_EQ(centre->right, around[5]);
}

} // namespace
