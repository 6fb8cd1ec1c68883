/*
 * Checks when objects die by counting live instances of a probe layer after a failed creation, at
 * the end of a frame, on removal from a parent and on a director reset. The count and the switch
 * that makes init() fail are static, so the tests share them, and an instance left over from one
 * test would upset the counts of the next.
 */
#include "EngineTestSupport.h"

namespace {

using mwtest::EngineTest;

// Counts the live instances so a test can see that nothing was left behind.
class CountedLayer : public mw::Layer {
public:
    static inline int alive = 0;
    static inline bool initSucceeds = true;

    static CountedLayer* create() { return mw::makeObject<CountedLayer>(); }
    CountedLayer() { ++alive; }
    ~CountedLayer() override { --alive; }

    bool init() override
    {
        if (!Layer::init()) return false;
        // Work done before failing: a child, an action and an update schedule.
        addChild(mw::Sprite::create(), 1, "half-made");
        runAction(mw::DelayTime::create(1));
        scheduleUpdate();
        return initSucceeds;
    }
};

class CreateTest : public EngineTest {
protected:
    void TearDown() override
    {
        // The switch is static, so a failure chosen by one test would otherwise carry over into
        // the next.
        CountedLayer::initSucceeds = true;
        EngineTest::TearDown();
    }
};

TEST_F(CreateTest, FailedInitReturnsNullAndLeavesNothingBehind)
{
    CountedLayer::initSucceeds = false;
    EXPECT_EQ(CountedLayer::create(), nullptr);
    // No frame runs in this test, so the pool is drained by hand before counting.
    mw::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(CountedLayer::alive, 0);
}

TEST_F(CreateTest, CreatedObjectLivesUntilTheFrameEndsUnlessHeld)
{
    CountedLayer* dropped = CountedLayer::create();
    ASSERT_NE(dropped, nullptr);
    mw::RefPtr<CountedLayer> held = CountedLayer::create();
    EXPECT_EQ(CountedLayer::alive, 2);
    step();
    EXPECT_EQ(CountedLayer::alive, 1);
    // The pool gave up its share during step(), so this was the last reference and the count drops
    // at once.
    held = nullptr;
    EXPECT_EQ(CountedLayer::alive, 0);
}

TEST_F(CreateTest, ParentKeepsChildAliveAndRemovalReleasesIt)
{
    mw::Node* parent = mw::Node::create();
    runSceneWith(parent);
    parent->addChild(CountedLayer::create());
    step();
    EXPECT_EQ(CountedLayer::alive, 1);
    parent->removeAllChildren();
    EXPECT_EQ(CountedLayer::alive, 0);
}

TEST_F(CreateTest, ResetReleasesScenesAndEverythingUnderThem)
{
    mw::Scene* scene = runSceneWith(CountedLayer::create());
    scene->addChild(CountedLayer::create());
    step();
    EXPECT_EQ(CountedLayer::alive, 2);
    director()->reset();
    EXPECT_EQ(CountedLayer::alive, 0);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

} // namespace
