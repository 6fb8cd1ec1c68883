/*
 * Sends touches and keys through the director and checks who receives them. The fixture's running
 * scene holds a RecordingLayer that writes down what reaches it, and menus or bare listeners are
 * put before or behind it to compete for the same touch. Input waits for a frame to be delivered,
 * so a test steps after sending and before looking at the records. The last tests put an
 * interceptor or an observer between the player and the scene and send input again through
 * replay().
 */
#include "EngineTestSupport.h"

#include <string>
#include <vector>

namespace {

using mwtest::EngineTest;

// A layer that records the touches and keys its own handlers receive.
class RecordingLayer : public mw::Layer {
public:
    static RecordingLayer* create() { return mw::makeObject<RecordingLayer>(); }
    bool onTouchBegan(mw::Touch* touch, mw::Event*) override
    {
        // Recorded before the claim is answered, so a refused touch still leaves its "began" line,
        // though no "moved" or "ended" follows.
        events.push_back("began " + where(touch));
        return claim;
    }
    void onTouchMoved(mw::Touch* touch, mw::Event*) override { events.push_back("moved " + where(touch)); }
    void onTouchEnded(mw::Touch* touch, mw::Event*) override { events.push_back("ended " + where(touch)); }
    void onKeyReleased(mw::KeyCode code, mw::Event*) override
    {
        events.push_back("key " + std::to_string(static_cast<int>(code)));
    }
    static std::string where(mw::Touch* touch)
    {
        // The casts drop the fraction, so a touch at y 180.6 is written as 180.
        return std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
               std::to_string(static_cast<int>(touch->getLocation().y));
    }
    std::vector<std::string> events;
    // The answer onTouchBegan() gives: true keeps the rest of the touch for this layer, false
    // gives it up.
    bool claim = true;
};

using Events = std::vector<std::string>;

class EventTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since runSceneWith() needs a director that is ready. The
        // layer is entered when this returns, so a test can send input at once.
        EngineTest::SetUp();
        layer = RecordingLayer::create();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene = runSceneWith(layer);
    }
    // Press and release are delivered in separate frames, so a tap that the layer claims adds two
    // events.
    void tap(float x, float y)
    {
        director()->dispatchTouchBegan(x, y);
        step();
        director()->dispatchTouchEnded(x, y);
        step();
    }
    // A menu of one 100 x 100 item centred at (240, 400), in front of the layer.
    mw::MenuItem* addMenuItem(int* activations)
    {
        // The callback keeps the pointer, so the caller's counter has to live as long as the item
        // can be activated.
        mw::MenuItem* item = mw::MenuItem::create([activations](mw::Ref*) { ++*activations; });
        item->setContentSize({100, 100});
        // Relative to the menu, which sits at the middle of the 480 x 800 area unless moved. The
        // item thus covers x 190..290 and y 350..450.
        item->setPosition(0, 0);
        menu = mw::Menu::create(item);
        // As a child of the layer the menu is hidden along with it, and z 10 puts it in front.
        layer->addChild(menu, 10);
        return item;
    }
    RecordingLayer* layer = nullptr;
    mw::Scene* scene = nullptr;
    mw::Menu* menu = nullptr;
};

TEST_F(EventTest, SwallowingMenuInFrontTakesTheTouchAndTheLayerDoesNot)
{
    int activations = 0;
    addMenuItem(&activations);
    tap(250, 410);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(layer->events.empty());
    tap(20, 30); // beside the item: the menu leaves it to the layer
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(layer->events, (Events{"began 20,30", "ended 20,30"}));
}

// A menu that is disabled, hidden or has just a disabled item under the finger does not claim the
// touch. The layer hears all three taps, two events each, which makes the 6; being invisible does
// not stop its own touches.
TEST_F(EventTest, DisabledOrHiddenMenuLetsTouchesThrough)
{
    int activations = 0;
    mw::MenuItem* item = addMenuItem(&activations);
    menu->setEnabled(false);
    tap(240, 400);
    menu->setEnabled(true);
    layer->setVisible(false); // a hidden ancestor hides the menu too
    tap(240, 400);
    layer->setVisible(true);
    item->setEnabled(false);
    tap(240, 400);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(layer->events.size(), 6u);
}

// Selection follows the finger, and the release decides: ending away from the item activates
// nothing.
TEST_F(EventTest, MenuActivatesTheItemUnderTheFingerOnRelease)
{
    int activations = 0;
    mw::MenuItem* item = addMenuItem(&activations);
    director()->dispatchTouchBegan(240, 400);
    step();
    EXPECT_TRUE(item->isSelected());
    director()->dispatchTouchMoved(400, 700); // slide off the item
    step();
    EXPECT_FALSE(item->isSelected());
    director()->dispatchTouchEnded(400, 700);
    step();
    EXPECT_EQ(activations, 0);
    EXPECT_TRUE(layer->events.empty()); // the menu claimed the whole touch
}

TEST_F(EventTest, ListenersAreAskedFrontToBack)
{
    std::string order;
    auto listenOn = [&](mw::Node* node, const std::string& name, bool swallow) {
        auto* listener = mw::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The name is copied because the listener outlives the argument it came from, while order
        // is a local of the test and is shared by reference.
        listener->onTouchBegan = [&order, name](mw::Touch*, mw::Event*) {
            order += name;
            // Each listener claims the touch wherever it falls. Without swallowing, a claim does
            // not keep the next listener from being asked.
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    };
    mw::Node* high = mw::Node::create();
    mw::Node* first = mw::Node::create();
    mw::Node* second = mw::Node::create();
    mw::Node* behind = mw::Node::create();
    scene->addChild(high, 5);
    scene->addChild(first, 1);
    scene->addChild(second, 1);
    scene->addChild(behind, -1);
    // Added in an order unlike the expected one, so the result can come from the scene graph
    // alone.
    listenOn(first, "1", false);
    listenOn(high, "H", false);
    listenOn(behind, "B", false);
    listenOn(second, "2", false);
    // The layer is asked between "1" and "B"; refusing, it cannot keep the touch from the node
    // behind.
    layer->claim = false;
    tap(1, 1);
    // high z first; equal z: the later sibling is drawn on top; the scene's layer
    // (z 0) before the node behind it.
    EXPECT_EQ(order, "H21B");
    order.clear();
    // A second listener on the same node is asked after the first, so "2" still hears the touch.
    // "S" then swallows it, and "1", the layer and "B" are not asked.
    listenOn(second, "S", true);
    tap(1, 1);
    EXPECT_EQ(order, "H2S");
}

// The phases are sent without a frame between them and are delivered in that order by a single
// step.
TEST_F(EventTest, OnlyTheClaimingListenerHearsTheRestOfTheTouch)
{
    layer->claim = false;
    director()->dispatchTouchBegan(5, 6);
    director()->dispatchTouchMoved(7, 8);
    director()->dispatchTouchEnded(9, 10);
    step();
    EXPECT_EQ(layer->events, (Events{"began 5,6"}));
    layer->claim = true;
    director()->dispatchTouchBegan(5, 6);
    director()->dispatchTouchMoved(7, 8);
    director()->dispatchTouchEnded(9, 10);
    director()->dispatchTouchEnded(11, 12); // no touch in progress: ignored
    step();
    EXPECT_EQ(layer->events, (Events{"began 5,6", "began 5,6", "moved 7,8", "ended 9,10"}));
}

TEST_F(EventTest, KeysReachRunningListenersOnly)
{
    director()->dispatchKeyReleased(mw::KeyCode::Back);
    director()->dispatchKeyReleased(mw::KeyCode::Spare44);
    step();
    EXPECT_EQ(layer->events, (Events{"key 6", "key 44"}));
    // The new scene covers the layer's, which stops running, so the key sent next adds nothing to
    // the two recorded.
    director()->pushScene(mw::Scene::create());
    step();
    director()->dispatchKeyReleased(mw::KeyCode::Spare45);
    step();
    EXPECT_EQ(layer->events.size(), 2u);
}

TEST_F(EventTest, InputIsDroppedWhileATransitionRuns)
{
    director()->replaceScene(mw::TransitionFade::create(0.5f, mw::Scene::create()));
    // Starts the fade. The layer's scene has not left yet, so it would still record the key and
    // the touch if they were delivered.
    step();
    director()->dispatchKeyReleased(mw::KeyCode::Back);
    director()->dispatchTouchBegan(1, 1);
    step();
    EXPECT_TRUE(layer->events.empty());
}

TEST_F(EventTest, NegativeScaleMirrorsTouchAreaAndDrawingAlike)
{
    mw::Texture2D* texture = mw::Texture2D::create(40, 20, nullptr);
    int activations = 0;
    auto* item =
        mw::MenuItemSprite::create(mw::Sprite::createWithTexture(texture), nullptr, [&](mw::Ref*) { ++activations; });
    item->setAnchorPoint(mw::Vec2::ZERO);
    // The anchor is the bottom-left corner, so a scale of -1 turns the 40 x 20 item about (100,
    // 100) and it extends to the left and down.
    item->setScale(-1);
    item->setPosition(100, 100);
    auto* itemMenu = mw::Menu::create(item);
    // With the menu at the origin the item's position is also its place in the scene.
    itemMenu->setPosition(mw::Vec2::ZERO);
    layer->addChild(itemMenu, 1);

    tap(110, 110); // where the unmirrored item would be
    EXPECT_EQ(activations, 0);
    tap(90, 95); // mirrored: it covers x 60..100, y 80..100
    EXPECT_EQ(activations, 1);

    director()->mainLoop(mwtest::kFrame, true);
    auto* device = dynamic_cast<mw::NullRenderDevice*>(&director()->getRenderDevice());
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->getLastFrame().size(), 1u);
    const auto& corners = device->getLastFrame()[0].quad.corners;
    EXPECT_EQ(corners[0], mw::Vec2(100, 100)); // the picture's bottom-left
    // 100 - 40 and 100 - 20: the drawn corners match the touch area tapped above.
    EXPECT_EQ(corners[2], mw::Vec2(60, 80));   // and its top-right
}

TEST_F(EventTest, NormalImageCanBeReplacedWhileShown)
{
    mw::RefPtr<mw::Texture2D> on = mw::Texture2D::create(40, 40, nullptr);
    mw::RefPtr<mw::Texture2D> off = mw::Texture2D::create(50, 30, nullptr); // held across the frame
    auto* item = mw::MenuItemSprite::create(mw::Sprite::createWithTexture(on), mw::Sprite::createWithTexture(on));
    layer->addChild(mw::Menu::create(item));
    step();
    mw::Sprite* replacement = mw::Sprite::createWithTexture(off);
    item->setNormalImage(replacement);
    EXPECT_EQ(item->getNormalImage(), replacement);
    EXPECT_EQ(replacement->getParent(), item);
    // The item is already running, so an image added now has to be entered as well.
    EXPECT_TRUE(replacement->isRunning());
    // The new normal image and the selected one; the old normal image is gone.
    EXPECT_EQ(item->getChildrenCount(), 2u);
    EXPECT_EQ(item->getContentSize(), mw::Size(50, 30));
    item->selected();
    EXPECT_FALSE(replacement->isVisible());
    item->unselected();
    EXPECT_TRUE(replacement->isVisible());
}

TEST_F(EventTest, WidenedItemTakesTouchesOnItsCaption)
{
    int activations = 0;
    auto* item = mw::MenuItemSprite::create(mw::Sprite::createWithTexture(mw::Texture2D::create(60, 60, nullptr)),
                                            nullptr, [&](mw::Ref*) { ++activations; });
    // The item grows from 60 to 250 wide while its picture stays 60, so the tap at x 200 misses
    // the picture but hits the item.
    item->setContentSize({item->getContentSize().width + 190, item->getContentSize().height});
    item->setAnchorPoint(mw::Vec2::ZERO);
    item->setPosition(0, 0);
    auto* itemMenu = mw::Menu::create(item);
    itemMenu->setPosition(mw::Vec2::ZERO);
    layer->addChild(itemMenu);
    tap(200, 30);
    EXPECT_EQ(activations, 1);
    item->activate(); // from code
    EXPECT_EQ(activations, 2);
}

} // namespace

namespace {

TEST_F(EventTest, AnInterceptorTakesThePlayersInputAndLetsTheReplayedPass)
{
    std::vector<std::string> taken;
    // While an interceptor is set, the player's input goes to it instead of the scene. Replayed
    // input passes it by, which lets a script play while the player is kept out.
    director()->setInputInterceptor([&taken](const mw::Director::DeliveredInput& input) {
        taken.push_back(input.isTouch ? "touch " + std::to_string(static_cast<int>(input.location.x))
                                      : "key " + std::to_string(static_cast<int>(input.key)));
    });
    tap(10, 20);
    director()->dispatchKeyReleased(mw::KeyCode::Back);
    step();
    EXPECT_EQ(taken, (Events{"touch 10", "touch 10", "key 6"}));
    EXPECT_TRUE(layer->events.empty()) << "the player's input never reaches the scene";

    director()->replay({true, mw::EventDispatcher::TouchPhase::Began, mw::Vec2(30, 40)});
    director()->replay({true, mw::EventDispatcher::TouchPhase::Ended, mw::Vec2(30, 40)});
    // For a key the touch phase and the place are mere fillers, as isTouch is false.
    director()->replay({false, mw::EventDispatcher::TouchPhase::Began, mw::Vec2(), false, mw::KeyCode::Space});
    EXPECT_TRUE(layer->events.empty()) << "replayed input waits for the next frame";
    step();
    EXPECT_EQ(layer->events, (Events{"began 30,40", "ended 30,40", "key 105"}));
    // Still the three from the player: none of the replayed inputs came to the interceptor.
    EXPECT_EQ(taken.size(), 3u);

    director()->setInputInterceptor(nullptr);
    tap(50, 60);
    EXPECT_EQ(layer->events.back(), "ended 50,60");
}

// On a frame taller than the design the visible area starts below the
// scene's origin: the observer sees each touch where the scenes get it, and
// replaying what it saw delivers the touch there again, not shifted.
TEST_F(EventTest, AReplayedTouchReachesTheScenesWhereTheObservedOneDid)
{
    mw::View* view = mw::View::create("Marblewick", {390, 844});
    view->setDesignResolutionSize(480, 800, mw::ResolutionPolicy::FitDesign);
    director()->setView(view);
    // Without an offset a touch shifted twice would look the same as one shifted once, and the
    // test would prove nothing.
    ASSERT_LT(director()->getVisibleOrigin().y, 0);
    std::vector<mw::Director::DeliveredInput> observed;
    director()->setInputObserver([&observed](const mw::Director::DeliveredInput& input) { observed.push_back(input); });
    tap(100, 300);
    // Removed before the replay, so that observed keeps just the two inputs of the tap and the
    // director holds no reference to a local of this test.
    director()->setInputObserver(nullptr);
    const Events played = layer->events;
    ASSERT_EQ(played.size(), 2u);
    layer->events.clear();
    for (const mw::Director::DeliveredInput& input : observed) {
        director()->replay(input);
    }
    step();
    EXPECT_EQ(layer->events, played);
    ASSERT_EQ(observed.size(), 2u);
    // The tap is given from the visible area's corner and recorded in the scene's coordinates: 300
    // up from about -119.4 is y 180.6. A replay that added the origin again would land near 61.
    EXPECT_EQ(observed[0].location, director()->getVisibleOrigin() + mw::Vec2(100, 300));
}

} // namespace
