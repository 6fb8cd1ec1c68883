/*
 * Checks how nodes map points between their own space and the world, and how a tree of them
 * orders, finds and removes children, passes on opacity, and keeps actions and the running state.
 * The transform tests share a running parent that is moved, scaled and turned, so a mistake in the
 * order of those steps shows in the numbers. The other tests build small trees of their own.
 * Throughout, y points up and positive angles turn clockwise.
 */
#include "EngineTestSupport.h"

#include <cmath>

namespace {

using mwtest::EngineTest;

// Compares with a tolerance, since the sines and cosines of a rotation leave small rounding errors
// in floats.
void expectNear(const mw::Vec2& actual, const mw::Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

// Scaling by 2, turning clockwise and then moving takes a point (x, y) of the parent to (100 + 2y,
// 50 - 2x) in the world, which gives the expected values in the tests below.
class NodeTransformTest : public EngineTest {
protected:
    // A parent moved to (100, 50), scaled 2 and turned 90 degrees clockwise.
    void SetUp() override
    {
        EngineTest::SetUp();
        parent = mw::Node::create();
        parent->setPosition(100, 50);
        parent->setScale(2);
        parent->setRotation(90);
        runSceneWith(parent);
    }
    mw::Node* parent = nullptr;
};

TEST_F(NodeTransformTest, ChildPointsMapThroughMovedScaledRotatedParent)
{
    mw::Node* child = mw::Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    // (10, 0) scaled to (20, 0), turned clockwise to point down: (0, -20).
    expectNear(child->convertToWorldSpace(mw::Vec2::ZERO), {100, 30});
    // (0, 5) is scaled to (0, 10) and turned clockwise to (10, 0), then moved by (100, 50).
    expectNear(parent->convertToWorldSpace({0, 5}), {110, 50});
    expectNear(child->convertToNodeSpace({100, 30}), {0, 0});
    expectNear(parent->convertToNodeSpace({110, 50}), {0, 5});
}

TEST_F(NodeTransformTest, AnchorIsPivotOfScaleAndRotation)
{
    mw::Node* box = mw::Node::create();
    box->setContentSize({40, 20});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(0, 0);
    parent->addChild(box);
    // The anchor (the box's centre) stays on the parent's origin.
    expectNear(box->convertToWorldSpace({20, 10}), {100, 50});
    // The bounding box is in the parent's space, so the parent's scale and turn do not show in it:
    // it stays 40 x 20, not 80 x 40 or turned on its side.
    mw::Rect inParent = box->getBoundingBox();
    EXPECT_NEAR(inParent.size.width, 40, 1e-3);
    EXPECT_NEAR(inParent.size.height, 20, 1e-3);
    // The top-right corner is (20, 10) from the anchor: scaled (40, 20), turned clockwise (20, -40).
    expectNear(box->convertToWorldSpace({40, 20}), {100 + 20, 50 - 40});
}

TEST_F(NodeTransformTest, RoundTripThroughDeepChain)
{
    mw::Node* middle = mw::Node::create();
    middle->setPosition(-30, 12);
    // Unequal scales between two rotations skew the leaf's axes, and the negative one mirrors
    // them. Adding up angles and multiplying scales would therefore not lead back to the point;
    // the whole chain has to be inverted.
    middle->setScale(0.5f, -1.5f);
    middle->setRotation(-33);
    parent->addChild(middle);
    mw::Node* leaf = mw::Node::create();
    leaf->setPosition(7, 9);
    leaf->setRotation(200);
    middle->addChild(leaf);
    for (mw::Vec2 point : {mw::Vec2{0, 0}, mw::Vec2{3, -4}, mw::Vec2{250, 800}})
        expectNear(leaf->convertToNodeSpace(leaf->convertToWorldSpace(point)), point);
}

TEST_F(EngineTest, PositiveRotationTurnsClockwiseWithYUp)
{
    mw::Node* arm = mw::Node::create();
    runSceneWith(arm);
    struct Case {
        float degrees;
        mw::Vec2 tipOfUnitUp;
    };
    // The unit vector pointing up is easy to follow: a quarter turn clockwise brings it to the
    // right, (1, 0).
    for (const Case& c : {Case{0, {0, 1}}, Case{90, {1, 0}}, Case{-90, {-1, 0}}, Case{180, {0, -1}}}) {
        arm->setRotation(c.degrees);
        expectNear(arm->convertToWorldSpace({0, 1}), c.tipOfUnitUp);
    }
}

TEST_F(EngineTest, IgnoredAnchorPutsCornerAtPosition)
{
    mw::Layer* layer = mw::Layer::create();
    runSceneWith(layer);
    layer->setPosition(10, 20);
    // The layer's lower left corner lies at its position. Were a centre anchor applied to its 480
    // x 800 size, the corner would be at (-230, -380).
    expectNear(layer->convertToWorldSpace(mw::Vec2::ZERO), {10, 20});
    EXPECT_EQ(layer->getContentSize(), mw::Size(480, 800));
}

TEST_F(EngineTest, ChildrenSortByZAndKeepInsertionOrderForEqualZ)
{
    mw::Node* parent = mw::Node::create();
    auto add = [&](const char* name, int z) {
        mw::Node* n = mw::Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    };
    add("a", 1);
    add("b", -1);
    add("c", 1);
    add("d", 0);
    // Sorted by z this gives b at -1, d at 0, then a, c and e at 1 in the order they were added.
    mw::Node* e = add("e", 1);
    std::string order;
    for (const auto& child : parent->getChildren()) order += child->getName();
    EXPECT_EQ(order, "bdace");
    // Moved to -1, e goes behind b, which already had that z: a reordered child counts as the
    // latest among its equals.
    parent->reorderChild(e, -1);
    order.clear();
    for (const auto& child : parent->getChildren()) order += child->getName();
    EXPECT_EQ(order, "bedac");
}

TEST_F(EngineTest, ChildLookupAndRemoval)
{
    mw::Node* parent = mw::Node::create();
    mw::Node* tagged = mw::Node::create();
    parent->addChild(tagged, 0, 7);
    mw::Node* named = mw::Node::create();
    parent->addChild(named, 0, std::string("Overlay Effect"));
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByName("Overlay Effect"), named);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    parent->removeChildByName("Overlay Effect");
    EXPECT_EQ(parent->getChildByName("Overlay Effect"), nullptr);
    EXPECT_EQ(named->getParent(), nullptr);
    parent->removeChildByName("missing"); // nothing to remove, nothing happens
    // The tagged child is the one left; neither removal by name touched it.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(EngineTest, CascadingOpacityMultipliesDownTheTree)
{
    mw::Node* panel = mw::Node::create();
    mw::Node* picture = mw::Node::create();
    panel->addChild(picture);
    picture->setOpacity(128);
    panel->setOpacity(128);
    // Without cascading, the panel's own opacity does not reach the picture.
    EXPECT_EQ(picture->getDisplayedOpacity(), 128);
    panel->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is about 64.25, shown as 64.
    EXPECT_EQ(picture->getDisplayedOpacity(), 64);
}

TEST_F(EngineTest, RemovalWithCleanupStopsActionsWithoutCleanupKeepsThem)
{
    mw::Node* from = mw::Node::create();
    mw::Node* to = mw::Node::create();
    mw::Scene* scene = runSceneWith(from);
    scene->addChild(to);
    // The reference keeps the node alive while it has no parent, between its removal and its being
    // added again.
    mw::RefPtr<mw::Node> moved = mw::Node::create();
    from->addChild(moved);
    moved->runAction(mw::MoveBy::create(1, {60, 0}));
    // Thirty steps are half of the one-second move, so the node changes parents halfway, at about
    // 30.
    step(30);
    moved->removeFromParentAndCleanup(false);
    to->addChild(moved);
    step(30);
    // The same action ran on to its end under the new parent; had the removal stopped it, x would
    // have stayed near 30.
    EXPECT_FLOAT_EQ(moved->getPositionX(), 60);
    moved->runAction(mw::MoveBy::create(1, {60, 0}));
    moved->removeFromParent();
    EXPECT_EQ(moved->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineTest, SceneCallbacksReachNodesAddedToARunningTree)
{
    mw::Node* parent = mw::Node::create();
    runSceneWith(parent);
    mw::Node* late = mw::Node::create();
    // A new node is not running by itself; it starts when it joins a running tree and stops when
    // it leaves.
    EXPECT_FALSE(late->isRunning());
    parent->addChild(late);
    EXPECT_TRUE(late->isRunning());
    late->removeFromParent();
    EXPECT_FALSE(late->isRunning());
}

} // namespace
