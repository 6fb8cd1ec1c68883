/*
 * Runs the director frame by frame and checks when scenes enter and leave, how the view's sizes
 * follow the frame, and when a frame may skip drawing. Scenes built from JournalLayer write their
 * life-cycle callbacks to one shared journal, and takeJournal() empties it, so an expectation sees
 * just what happened since the last take. Scene changes asked for while a scene runs are carried
 * out at the end of a frame, which is why the tests step before they look. A frame lasts 1/60
 * second, so half a second of transition is 30 frames.
 */
#include "EngineTestSupport.h"

#include "mw/NullRenderDevice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using mwtest::EngineTest;
using mwtest::kFrame;

// One list for the whole process, made on first use. It outlives a test, so the fixture has to
// clear it.
std::vector<std::string>& journal()
{
    static std::vector<std::string> entries;
    return entries;
}

// A scene layer that writes its life-cycle callbacks to the journal.
class JournalLayer : public mw::Layer {
public:
    // Counts init() calls. The push and pop test uses it to show that returning to a scene makes
    // no new layer.
    static inline int built = 0;

    static mw::Scene* createScene(const std::string& name)
    {
        mw::Scene* scene = mw::Scene::create();
        auto* layer = mw::makeObject<JournalLayer>();
        // The name is set before the layer joins the scene, so no callback is journaled without
        // it.
        layer->name = name;
        scene->addChild(layer);
        return scene;
    }
    bool init() override
    {
        ++built;
        return Layer::init();
    }
    void onEnter() override
    {
        // The base class enters before the entry is written, and in onExit() it leaves after the
        // entry is written.
        Layer::onEnter();
        journal().push_back(name + ".onEnter");
    }
    void onEnterTransitionDidFinish() override
    {
        Layer::onEnterTransitionDidFinish();
        journal().push_back(name + ".onEnterTransitionDidFinish");
    }
    void onExit() override
    {
        journal().push_back(name + ".onExit");
        Layer::onExit();
    }
    std::string name;
};

class DirectorTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The journal and the counter are static, so entries left by an earlier test in the same
        // process would otherwise fail this one.
        EngineTest::SetUp();
        journal().clear();
        JournalLayer::built = 0;
    }
    // Hands over the entries and leaves the journal empty in one go.
    static std::vector<std::string> takeJournal() { return std::exchange(journal(), {}); }
};

using Entries = std::vector<std::string>;

TEST_F(DirectorTest, RunWithSceneEntersAtOnce)
{
    mw::Scene* first = JournalLayer::createScene("A");
    director()->runWithScene(first);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(takeJournal(), (Entries{"A.onEnter", "A.onEnterTransitionDidFinish"}));
}

// With a transition the new scene enters first and the old one leaves when the fade is over, so
// both are live in between.
TEST_F(DirectorTest, ReplaceWithHalfSecondFadeCallsBackInOrderAndEndsAfterThirtyFrames)
{
    director()->runWithScene(JournalLayer::createScene("A"));
    takeJournal();
    mw::Scene* next = JournalLayer::createScene("B");
    director()->replaceScene(mw::TransitionFade::create(0.5f, next));
    EXPECT_TRUE(takeJournal().empty()); // nothing changes before the end of the frame
    // The switch comes at the end of this frame, so the fade's 30 frames count from the next: 29
    // leave it running and the 30th ends it. In all that is 31 steps, the number other tests here
    // use to get past a transition of 0.5 seconds.
    step();
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_TRUE(director()->isTransitionRunning());
    EXPECT_EQ(takeJournal(), (Entries{"B.onEnter"}));
    step(29);
    EXPECT_TRUE(director()->isTransitionRunning());
    EXPECT_TRUE(takeJournal().empty());
    step();
    EXPECT_FALSE(director()->isTransitionRunning());
    EXPECT_EQ(takeJournal(), (Entries{"A.onExit", "B.onEnterTransitionDidFinish"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

// Without a transition the two scenes never overlap: the old one leaves before the new one enters,
// the reverse of the fade's order.
TEST_F(DirectorTest, ReplaceWithoutTransitionSwitchesAtTheEndOfTheFrame)
{
    director()->runWithScene(JournalLayer::createScene("A"));
    takeJournal();
    director()->replaceScene(JournalLayer::createScene("B"));
    step();
    EXPECT_EQ(takeJournal(), (Entries{"A.onExit", "B.onEnter", "B.onEnterTransitionDidFinish"}));
}

// The spinner turns 60 degrees a second for ever, so its rotation tells whether the scene it sits
// in is running.
TEST_F(DirectorTest, PushAndPopReturnToTheSceneBelowWithoutRebuildingIt)
{
    mw::Scene* title = JournalLayer::createScene("Title");
    director()->runWithScene(title);
    mw::Node* spinner = mw::Node::create();
    title->addChild(spinner);
    spinner->runAction(mw::RepeatForever::create(mw::RotateBy::create(1, 60)));
    step(30);
    takeJournal();

    director()->pushScene(mw::TransitionProgressVertical::create(0.5f, JournalLayer::createScene("Select")));
    step(31);
    EXPECT_EQ(takeJournal(), (Entries{"Select.onEnter", "Title.onExit", "Select.onEnterTransitionDidFinish"}));
    // Read after the transition, because Title is still entered while Select slides in and leaves
    // at the end of it.
    float rotationWhileCovered = spinner->getRotation();
    step(30);
    EXPECT_FLOAT_EQ(spinner->getRotation(), rotationWhileCovered); // nothing runs below

    director()->popScene();
    step();
    EXPECT_EQ(director()->getRunningScene(), title);
    // Title and Select make two; a third would mean that the pop had built Title again.
    EXPECT_EQ(JournalLayer::built, 2);
    EXPECT_EQ(takeJournal(), (Entries{"Select.onExit", "Title.onEnter", "Title.onEnterTransitionDidFinish"}));
    EXPECT_EQ(spinner->getParent(), title);
    step(30);
    EXPECT_GT(spinner->getRotation(), rotationWhileCovered);
}

// The node is paused by hand, not by its scene being covered, so the scene's return must not start
// it again.
TEST_F(DirectorTest, PausedNodeStaysPausedAcrossACoveringScene)
{
    mw::Scene* game = JournalLayer::createScene("Game");
    director()->runWithScene(game);
    mw::Node* actionNode = mw::Node::create();
    game->addChild(actionNode);
    actionNode->pause();
    director()->pushScene(mw::TransitionFlipX::create(0.5f, JournalLayer::createScene("Gallery")));
    step(31);
    director()->popScene();
    step();
    EXPECT_TRUE(actionNode->isPaused());
}

// Both calls fall in the same frame, before any switch is made. Title becomes the top of the stack
// but is replaced before it can enter, so it leaves no entry, and the fade runs from Select
// straight to Puzzle. The stack holds one scene because Puzzle took Title's place.
TEST_F(DirectorTest, PopToRootThenReplaceEntersOnlyTheNewScene)
{
    director()->runWithScene(JournalLayer::createScene("Title"));
    director()->pushScene(JournalLayer::createScene("Select"));
    step();
    takeJournal();
    director()->popToRootScene();
    director()->replaceScene(mw::TransitionFade::create(0.5f, JournalLayer::createScene("Puzzle")));
    step(31);
    EXPECT_EQ(takeJournal(), (Entries{"Puzzle.onEnter", "Select.onExit", "Puzzle.onEnterTransitionDidFinish"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, PoppingTheOnlySceneEndsTheApplication)
{
    director()->runWithScene(JournalLayer::createScene("Title"));
    EXPECT_FALSE(director()->isEndRequested());
    director()->popScene();
    // The request is set by the call itself, with no frame stepped in between, and stays until
    // reset() clears it.
    EXPECT_TRUE(director()->isEndRequested());
    director()->reset();
    EXPECT_FALSE(director()->isEndRequested());
}

// The mover covers 60 units in 60 frames. After 15 frames it is at 15, the 100 stopped steps add
// neither distance nor frames, and the 45 that follow bring it to 60. Had the stopped time been
// counted, it would have been at its end long before.
TEST_F(DirectorTest, StoppedAnimationHoldsTheFrameAndItsInput)
{
    mw::Scene* scene = JournalLayer::createScene("A");
    director()->runWithScene(scene);
    mw::Node* mover = mw::Node::create();
    scene->addChild(mover);
    mover->runAction(mw::MoveBy::create(1, {60, 0}));
    step(15);
    director()->stopAnimation();
    step(100);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 15);
    EXPECT_EQ(director()->getTotalFrames(), 15u);
    director()->startAnimation();
    step(45);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 60);
}

// The visible height stays 800 and the width is 800 times the frame's width over its height: 420 x
// 700 gives 480, 1000 x 800 gives 1000 and 360 x 1200 gives 240, less than the design's own width.
TEST_F(DirectorTest, FixedHeightResolutionFollowsTheFrameAspect)
{
    EXPECT_EQ(director()->getVisibleSize(), mw::Size(480, 800));
    mw::View* view = mw::View::create("Marblewick", {420, 700});
    view->setDesignResolutionSize(480, 800, mw::ResolutionPolicy::FixedHeight);
    director()->setView(view);
    EXPECT_EQ(director()->getFrameSize(), mw::Size(420, 700));
    EXPECT_EQ(director()->getVisibleSize(), mw::Size(480, 800));
    EXPECT_EQ(director()->getVisibleOrigin(), mw::Vec2::ZERO);
    view->setFrameSize({1000, 800});
    EXPECT_EQ(director()->getVisibleSize(), mw::Size(1000, 800));
    EXPECT_EQ(director()->getWinSize(), mw::Size(1000, 800));
    view->setFrameSize({360, 1200});
    EXPECT_FLOAT_EQ(director()->getVisibleSize().width, 240);
    // Frame coordinates run down from the top and design coordinates up from the bottom, so the
    // frame's lower right corner comes out at y 0.
    mw::Vec2 bottomRight = view->frameToDesign({360, 1200});
    EXPECT_FLOAT_EQ(bottomRight.x, 240);
    EXPECT_FLOAT_EQ(bottomRight.y, 0);
}

TEST_F(DirectorTest, FitDesignGrowsATallFrameAroundTheWholeDesignArea)
{
    mw::View* view = mw::View::create("Marblewick", {420, 700});
    view->setDesignResolutionSize(480, 800, mw::ResolutionPolicy::FitDesign);
    director()->setView(view);
    struct Case {
        mw::Size frame;
        mw::Size visible;
        float originY;
    };
    // The width of 480 fills the 390 of the frame, so 844 of frame height shows about 1038.8
    // units. That is 238.8 more than the design's 800, and half of it lies below the origin, which
    // puts originY at about -119.4. The wide frame is different: its extra width all goes to the
    // right and the origin stays at 0.
    const float phoneHeight = 480.0f * 844 / 390;
    for (const Case& fit : {Case{{420, 700}, {480, 800}, 0}, Case{{1000, 800}, {1000, 800}, 0},
                            Case{{390, 844}, {480, phoneHeight}, -(phoneHeight - 800) / 2}}) {
        view->setFrameSize(fit.frame);
        EXPECT_FLOAT_EQ(director()->getVisibleSize().width, fit.visible.width) << fit.frame.width;
        EXPECT_FLOAT_EQ(director()->getVisibleSize().height, fit.visible.height) << fit.frame.width;
        EXPECT_FLOAT_EQ(director()->getVisibleOrigin().x, 0) << fit.frame.width;
        EXPECT_FLOAT_EQ(director()->getVisibleOrigin().y, fit.originY) << fit.frame.width;
        // The frame's corners are the visible area's: the design area sits in the middle.
        const mw::Vec2 topLeft = view->frameToDesign({0, 0});
        const mw::Vec2 bottomRight = view->frameToDesign({fit.frame.width, fit.frame.height});
        EXPECT_FLOAT_EQ(topLeft.y, fit.originY + fit.visible.height) << fit.frame.width;
        EXPECT_FLOAT_EQ(bottomRight.x, fit.visible.width) << fit.frame.width;
        EXPECT_FLOAT_EQ(bottomRight.y, fit.originY) << fit.frame.width;
    }
}

TEST_F(DirectorTest, LanguageCodeIsTwoLowerCaseLetters)
{
    director()->setCurrentLanguageCode("vi");
    EXPECT_EQ(director()->getCurrentLanguageCode(), "vi");
    director()->reset();
    // After the reset the language may depend on the machine, so the form of the code is checked
    // and not its value.
    std::string code = director()->getCurrentLanguageCode();
    ASSERT_EQ(code.size(), 2u);
    // The casts are needed because std::islower is undefined for negative values, which a plain
    // char can hold.
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(code[0])) && std::islower(static_cast<unsigned char>(code[1])));
}

// The functions are queued even when the caller is already on the main thread, and they run in the
// order they were given.
TEST_F(DirectorTest, MainThreadFunctionsRunAtTheStartOfTheNextFrame)
{
    std::vector<int> order;
    director()->getScheduler()->performFunctionInMainThread([&] { order.push_back(1); });
    director()->getScheduler()->performFunctionInMainThread([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// A device that keeps its picture while nothing changes, as a window's does:
// it never needs a frame of its own, unless told to.
class KeepingDevice : public mw::NullRenderDevice {
public:
    bool needsFrame() const override { return needs; }
    bool needs = false;
};

// A node that updates every frame it is scheduled.
class UpdatingNode : public mw::Node {
public:
    // Changes nothing, so the frames walked for it come from its being scheduled and from nothing
    // else.
    void update(float) override {}
};

TEST_F(DirectorTest, AFrameWithNothingToDoSkipsTheSceneWalk)
{
    auto device = std::make_unique<KeepingDevice>();
    // Taken before the move, after which the director owns the device. The pointer is good as long
    // as the director keeps that device.
    KeepingDevice* keeping = device.get();
    director()->setRenderDevice(std::move(device));
    auto* node = mw::Sprite::create();
    runSceneWith(node);
    // Runs the given number of frames and returns how many of them the device was asked to draw.
    const auto walksOver = [keeping](int frames) {
        const unsigned long before = keeping->getFramesDrawn();
        for (int i = 0; i < frames; ++i) director()->mainLoop(kFrame, true);
        return keeping->getFramesDrawn() - before;
    };
    EXPECT_EQ(walksOver(1), 1u) << "the first frame";
    struct Case {
        const char* what;
        std::function<void()> apply;
        unsigned long walks; // over the next 10 frames
    };
    // The cases share one scene and build on each other, so their order matters. Unscheduling
    // reaches for the child that the case before it added, the cases that use node come before the
    // scene holding it is replaced, and the device case is last because needs stays true from then
    // on.
    const std::vector<Case> cases = {
        {"nothing", [] {}, 0},
        {"a node moved", [node] { node->setPositionX(node->getPositionX() + 1); }, 1},
        {"a node faded", [node] { node->setOpacity(100); }, 1},
        {"a child added", [node] { node->addChild(mw::Node::create()); }, 1},
        {"a touch arrived", [] { director()->dispatchTouchBegan(10, 10); }, 1},
        {"a function from another thread", [] { director()->getScheduler()->performFunctionInMainThread([] {}); }, 1},
        {"an action of 3 frames", [node] { node->runAction(mw::DelayTime::create(2.5f * kFrame)); }, 3},
        {"a scheduled update",
         [node] {
             node->addChild(mw::makeObject<UpdatingNode>());
             node->getChildren().back()->scheduleUpdate();
         },
         10},
        {"the update unscheduled", [node] { node->getChildren().back()->unscheduleUpdate(); }, 0},
        {"another frame size",
         [] {
             director()->getView()->setFrameSize({300, 500});
         },
         1},
        {"a scene replaced", [] { director()->replaceScene(mw::Scene::create()); }, 1},
        {"the device lost its picture", [keeping] { keeping->needs = true; }, 10},
    };
    director()->setView(mw::View::create("test", mw::Size(480, 800)));
    // Draws the change of view, so that the first case starts with nothing left to do.
    walksOver(1);
    for (const Case& c : cases) {
        c.apply();
        // Checked before any frame runs: a loop that waits while the director is idle would
        // otherwise leave the change undrawn.
        EXPECT_FALSE(director()->isIdle() && c.walks > 0) << c.what << ": something to do before the next frame";
        EXPECT_EQ(walksOver(10), c.walks) << c.what;
        // Idle once a change is drawn, unless it goes on changing every frame.
        EXPECT_EQ(director()->isIdle(), c.walks < 10) << c.what;
    }
    EXPECT_GT(director()->getIdleFrames(), 0u);
    director()->stopAnimation();
    EXPECT_FALSE(director()->isIdle()) << "a stopped animation waits for no input";
}

} // namespace
