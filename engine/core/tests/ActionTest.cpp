/*
 * Checks how actions and node updates behave over simulated frames. The fixture puts a node into a
 * running scene; the tests give it actions or children, advance with step, and compare positions,
 * counts or the frame in which a callback ran. Frames count from 1 at sixty per second, so an
 * action should end on its seconds times 60, rounded up, and on frame 1 at the earliest. Callbacks
 * capture local variables by reference, so they have to run before their test returns.
 */
#include "EngineTestSupport.h"

#include <string>
#include <vector>

namespace {

using mwtest::EngineTest;

class ActionTest : public EngineTest {
protected:
    void SetUp() override
    {
        // An override hides the base set-up, and the test framework calls only the override, so
        // the base has to be called here.
        EngineTest::SetUp();
        node = mw::Node::create();
        runSceneWith(node);
    }
    // The frame (counted from 1) in which a callback at the end of action ran, or 0.
    int frameOfCallbackAfter(mw::FiniteTimeAction* action, mw::Node* target = nullptr)
    {
        int fired = 0;
        int frame = 0;
        (target ? target : node)->runAction(mw::Sequence::create(action, mw::CallFunc::create([&] { fired = frame; })));
        // The number is set before each step, so the callback reads the frame it runs in. The
        // limit of 200 leaves room for the longest case, 180 frames, and an action that takes
        // longer yields 0.
        for (frame = 1; frame <= 200 && fired == 0; ++frame) step();
        return fired;
    }
    mw::Node* node = nullptr;
};

TEST_F(ActionTest, DurationsEndOnThePredictedFrameAtSixtyHertz)
{
    struct Case {
        float seconds;
        int frame;
    };
    // 0.075 s is 4.5 frames and so ends in the fifth. Durations of whole frames, such as 0.15 s
    // with 9, must not slip to the next frame through rounding.
    for (const Case& c : {Case{0, 1}, Case{0.075f, 5}, Case{0.15f, 9}, Case{0.3f, 18}, Case{0.35f, 21}, Case{0.5f, 30},
                          Case{1, 60}, Case{3, 180}}) {
        EXPECT_EQ(frameOfCallbackAfter(mw::DelayTime::create(c.seconds)), c.frame) << c.seconds << " s";
    }
}

TEST_F(ActionTest, SequenceOfMoveDelayAndCallbackFiresOnTheFrameOfTheSum)
{
    int fired = 0;
    int frame = 0;
    node->runAction(mw::Sequence::create(mw::MoveTo::create(0.5f, {120, 60}), mw::DelayTime::create(0.25f),
                                         mw::CallFunc::create([&] { fired = frame; })));
    // After 15 of the move's 30 frames x is half of 120.
    for (frame = 1; frame <= 15; ++frame) step();
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    for (; frame <= 30; ++frame) step();
    EXPECT_EQ(node->getPosition(), mw::Vec2(120, 60)); // a lone move lands exactly
    for (; frame <= 44; ++frame) step();
    EXPECT_EQ(fired, 0);
    // The loop above leaves frame at 45, so this step runs as the frame that ends 0.5 + 0.25 s.
    step();
    EXPECT_EQ(fired, 45);
}

TEST_F(ActionTest, LeftoverTimeCarriesIntoTheNextAction)
{
    // 0.01 + 0.01 s: the first delay ends inside frame 1, the second inside frame 2.
    EXPECT_EQ(frameOfCallbackAfter(mw::Sequence::create(mw::DelayTime::create(0.01f), mw::DelayTime::create(0.01f))),
              2);
    // Three 0.1 s repeats are 18 frames, not 3 x 6 rounded separately.
    EXPECT_EQ(frameOfCallbackAfter(mw::Repeat::create(mw::DelayTime::create(0.1f), 3)), 18);
    // Seven times 0.07 s is 0.49 s or 29.4 frames, so the end falls in frame 30; rounding each
    // repeat up to 5 frames would give 35.
    EXPECT_EQ(frameOfCallbackAfter(mw::Repeat::create(mw::DelayTime::create(0.07f), 7)), 30);
}

TEST_F(ActionTest, ZeroDurationStepsRunInTheFrameTheyAreReached)
{
    node->setOpacity(0);
    node->setVisible(false);
    node->runAction(mw::Sequence::create(mw::Show::create(), mw::FadeIn::create(0), mw::DelayTime::create(0.1f),
                                         mw::FadeOut::create(0), mw::Hide::create()));
    // One step must run Show and the zero-length fade and also begin the delay.
    step();
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
    // Frame 6 ends the 0.1 s delay, and the last two actions must follow within that same frame.
    step(5);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, ConcurrentMovesAddUp)
{
    // A glide to (100, 0) with a hop up and down on top of it.
    node->runAction(mw::MoveTo::create(0.3f, {100, 0}));
    // If either move wrote positions counted from its own start alone, it would wipe out the
    // other's share.
    node->runAction(mw::Sequence::create(mw::MoveBy::create(0.15f, {0, 50}), mw::MoveBy::create(0.15f, {0, -50})));
    // Half of the glide's 18 frames are over, and the hop is at its top.
    step(9);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    step(9);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
}

TEST_F(ActionTest, SpawnEndsWithItsLongestAction)
{
    // The scaling ends on frame 30 and the turn on frame 60; the callback has to wait for the
    // turn, while the scale keeps its end value.
    EXPECT_EQ(frameOfCallbackAfter(mw::Spawn::create(mw::ScaleTo::create(0.5f, 2), mw::RotateBy::create(1, 90))), 60);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
}

TEST_F(ActionTest, RotateToTakesTheShortWayAndEndsOnTheTarget)
{
    node->setRotation(350);
    node->runAction(mw::RotateTo::create(0.5f, 20));
    // The short way from 350 to 20 is 30 degrees forward, so half way is 365. At the end the angle
    // is 20 itself and not 380.
    step(15);
    EXPECT_NEAR(node->getRotation(), 365, 1e-3);
    step(15);
    EXPECT_FLOAT_EQ(node->getRotation(), 20);
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythm)
{
    int calls = 0;
    node->runAction(mw::RepeatForever::create(
        mw::Sequence::create(mw::DelayTime::create(0.1f), mw::CallFunc::create([&] { ++calls; }))));
    // Sixty frames hold ten rounds of 6 frames, with the last call due on frame 60 itself; time
    // lost between rounds would leave only nine.
    step(60);
    EXPECT_EQ(calls, 10);
    node->runAction(mw::RepeatForever::create(mw::RotateBy::create(1, 360)));
    // One and a half turns read as 540 because the rotation is not wrapped at 360.
    step(90);
    EXPECT_NEAR(node->getRotation(), 540, 1e-2);
}

TEST_F(ActionTest, StopByTagStopsOnlyThatAction)
{
    mw::Action* spin = node->runAction(mw::RepeatForever::create(mw::RotateBy::create(1, 360)));
    spin->setTag(1004);
    node->runAction(mw::MoveBy::create(1, {60, 0}));
    EXPECT_EQ(node->getActionByTag(1004), spin);
    step(30);
    // Stopped half way through the move, which must go on to its full 60 while the rotation stands
    // still.
    node->stopActionByTag(1004);
    EXPECT_EQ(node->getActionByTag(1004), nullptr);
    float rotation = node->getRotation();
    step(30);
    EXPECT_FLOAT_EQ(node->getRotation(), rotation);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    node->stopActionByTag(1004); // nothing left with the tag
    // The move has finished by now and must have been dropped as well.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbackMayStopOrRemoveItsOwnNode)
{
    // The reference keeps the node alive after it leaves its parent, so that the checks below can
    // still read it.
    mw::RefPtr<mw::Node> doomed = mw::Node::create();
    node->addChild(doomed);
    bool after = false;
    doomed->runAction(mw::Sequence::create(mw::CallFunc::create([&] { doomed->removeFromParent(); }),
                                           mw::CallFunc::create([&] { after = true; })));
    step();
    // Both callbacks would fall into the same frame, so the removal has to end the sequence
    // between the two.
    EXPECT_FALSE(after);
    EXPECT_EQ(doomed->getParent(), nullptr);
    EXPECT_EQ(doomed->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsRunOnlyWhileTheNodeIsOnScreen)
{
    // No parent holds this node during the first 30 frames, so the test keeps its own reference.
    mw::RefPtr<mw::Node> offScreen = mw::Node::create();
    offScreen->runAction(mw::MoveBy::create(0.5f, {30, 0}));
    step(30);
    // Waiting off screen must not use up the action's time either: the full 30 frames are still
    // due after addChild.
    EXPECT_FLOAT_EQ(offScreen->getPositionX(), 0);
    node->addChild(offScreen);
    step(30);
    EXPECT_FLOAT_EQ(offScreen->getPositionX(), 30);
}

TEST_F(ActionTest, PausingANodeHoldsItsDelayedCallbacksWhileOthersRunOn)
{
    mw::Node* actionNode = mw::Node::create();
    mw::Node* other = mw::Node::create();
    node->addChild(actionNode);
    node->addChild(other);
    int frame = 0;
    int pausedFired = 0;
    int otherFired = 0;
    actionNode->runAction(
        mw::Sequence::create(mw::DelayTime::create(0.5f), mw::CallFunc::create([&] { pausedFired = frame; })));
    other->runAction(
        mw::Sequence::create(mw::DelayTime::create(0.5f), mw::CallFunc::create([&] { otherFired = frame; })));
    for (frame = 1; frame <= 10; ++frame) step();
    actionNode->pause();
    for (; frame <= 60; ++frame) step();
    EXPECT_EQ(otherFired, 30);
    EXPECT_EQ(pausedFired, 0);
    // Ten of the 30 frames passed before the pause, and the next step is frame 61, so the
    // remaining 20 end on frame 80.
    actionNode->resume();
    for (; frame <= 100; ++frame) step();
    EXPECT_EQ(pausedFired, 80); // the 20 frames it still had left
}

// A node that counts its updates and adds up their time; the optional hook lets a test record when
// each one happens.
class Counter : public mw::Node {
public:
    static Counter* create() { return mw::makeObject<Counter>(); }
    void update(float dt) override
    {
        ++updates;
        seconds += dt;
        if (onUpdate) onUpdate();
    }
    int updates = 0;
    float seconds = 0;
    std::function<void()> onUpdate;
};

TEST_F(ActionTest, UpdatesRunInSchedulingOrderAndSkipPausedNodes)
{
    std::string order;
    Counter* first = Counter::create();
    Counter* second = Counter::create();
    // Added in the opposite order to the scheduling below, so that "1212" can only come from the
    // scheduling order.
    node->addChild(second);
    node->addChild(first);
    first->onUpdate = [&] { order += "1"; };
    second->onUpdate = [&] { order += "2"; };
    first->scheduleUpdate();
    second->scheduleUpdate();
    step(2);
    EXPECT_EQ(order, "1212");
    second->pause();
    step(3);
    // The paused node stays at its two updates while the other goes on to 2 + 3 = 5.
    EXPECT_EQ(second->updates, 2);
    EXPECT_EQ(first->updates, 5);
    EXPECT_NEAR(first->seconds, 5 * mwtest::kFrame, 1e-6);
    first->unscheduleUpdate();
    step();
    EXPECT_EQ(first->updates, 5);
}

TEST_F(ActionTest, UpdatesComeBeforeActionsInAFrame)
{
    std::vector<std::string> events;
    Counter* counter = Counter::create();
    node->addChild(counter);
    counter->onUpdate = [&] { events.push_back("update"); };
    counter->scheduleUpdate();
    counter->runAction(mw::CallFunc::create([&] { events.push_back("action"); }));
    // Both events fall into this one step, so their order in the list shows which kind runs first.
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"update", "action"}));
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelay)
{
    // A null handle is enough, as the test compares frame pointers and not pixels.
    mw::Texture2D* texture = mw::Texture2D::create(64, 16, nullptr);
    std::vector<mw::SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(mw::SpriteFrame::createWithTexture(texture, mw::Rect(16.0f * i, 0, 16, 16)));
    mw::Sprite* sprite = mw::Sprite::createWithSpriteFrame(frames[0]);
    node->addChild(sprite);
    mw::Animation* animation = mw::Animation::createWithSpriteFrames(frames, 0.1f, 2);
    mw::AnimationCache::getInstance()->addAnimation(animation, "Bubble Break");
    int done = frameOfCallbackAfter(
        mw::Animate::create(mw::AnimationCache::getInstance()->getAnimation("Bubble Break")), sprite);
    EXPECT_EQ(done, 48); // 4 frames x 0.1 s x 2 loops
    // A finished animation leaves its last picture showing.
    EXPECT_EQ(sprite->getSpriteFrame(), frames[3]);

    mw::Animation* forever = mw::Animation::createWithSpriteFrames(frames, 0.1f, mw::Animation::Forever);
    sprite->runAction(mw::Animate::create(forever));
    step(1);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[0]);
    // Seven frames are about 0.117 s, past the first 0.1 s, so the second picture is due.
    step(6);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[1]);
    // With four pictures in a loop, unit 5 is 5 mod 4 = 1, the second picture again.
    step(24); // 31 frames: 0.5166 s -> unit 5 -> frame 1
    EXPECT_EQ(sprite->getSpriteFrame(), frames[1]);
    EXPECT_EQ(mw::Animate::create(nullptr), nullptr);
}

} // namespace
