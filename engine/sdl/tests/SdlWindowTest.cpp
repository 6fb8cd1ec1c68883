// The desktop window under SDL's dummy video driver: mouse events become
// touches in design points, keys become the game's keys, and a resized window
// shows the picture scaled with bars. A still picture is drawn once and stays
// on screen; any change on screen is drawn.

#include "TestPictures.h"

#include "mw/CallFunc.h"
#include "mw/DelayTime.h"
#include "mw/Director.h"
#include "mw/EventDispatcher.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Layer.h"
#include "mw/Scene.h"
#include "mw/Sequence.h"
#include "mw/Sprite.h"
#include "mw/Touch.h"
#include "mw/View.h"
#include "mw/sdl/DirectorEventSink.h"
#include "mw/sdl/SdlPlatform.h"
#include "mw/sdl/SdlRenderDevice.h"
#include "mw/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using mw::Vec2;

class SdlWindowTest : public ::testing::Test {
protected:
    // A frame of 300 x 600 pixels: 800 design points high, so 0.75 pixels a
    // point and a visible area 400 points wide.
    void SetUp() override
    {
        mw::sdl::SdlPlatform::Options options;
        options.frameSize = mw::Size(300, 600);
        options.headless = false;
        std::string error;
        _platform = mw::sdl::SdlPlatform::start(options, error);
        ASSERT_NE(_platform, nullptr) << error;
        ASSERT_NE(_platform->window(), nullptr);
        director()->getView()->setDesignResolutionSize(480, 800, mw::ResolutionPolicy::FixedHeight);

        auto* scene = mw::Scene::create();
        _layer = mw::Layer::create();
        scene->addChild(_layer);
        auto* touches = mw::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](mw::Touch* t, mw::Event*) { return record("began", t); };
        touches->onTouchMoved = [this](mw::Touch* t, mw::Event*) { record("moved", t); };
        touches->onTouchEnded = [this](mw::Touch* t, mw::Event*) { record("ended", t); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, _layer);
        auto* keys = mw::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](mw::KeyCode code, mw::Event*) { _released.push_back(code); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, _layer);
        director()->runWithScene(scene);
    }
    void TearDown() override { _platform.reset(); }

    static mw::Director* director() { return mw::Director::getInstance(); }

    bool record(const char* phase, mw::Touch* touch)
    {
        _touches.push_back({phase, touch->getLocation()});
        return true;
    }

    Uint32 windowId() const { return SDL_GetWindowID(_platform->window()->sdlWindow()); }

    void pushMouseButton(Uint32 type, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = windowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    void pushMouseMotion(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = windowId();
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    void pushKey(SDL_Keycode key, Uint32 type)
    {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = windowId();
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    // The window's events handed to the game, then one frame to deliver them.
    void deliver()
    {
        _platform->pollEvents(_sink);
        _platform->runFrame(1.0f / 60);
    }

    struct SeenTouch {
        std::string phase;
        Vec2 location;
    };

    std::unique_ptr<mw::sdl::SdlPlatform> _platform;
    mw::Layer* _layer = nullptr;
    mw::sdl::DirectorEventSink _sink;
    std::vector<SeenTouch> _touches;
    std::vector<mw::KeyCode> _released;
};

TEST_F(SdlWindowTest, MouseDragIsOneTouchInDesignPoints)
{
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 150, 450);
    pushMouseMotion(30, 300);
    pushMouseMotion(300, 0);
    pushMouseButton(SDL_MOUSEBUTTONUP, 0, 600);
    deliver();

    const std::vector<SeenTouch> expected = {
        {"began", {200, 200}},
        {"moved", {40, 400}},
        {"moved", {400, 800}},
        {"ended", {0, 0}},
    };
    ASSERT_EQ(_touches.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(_touches[i].phase, expected[i].phase);
        EXPECT_NEAR(_touches[i].location.x, expected[i].location.x, 0.01) << i;
        EXPECT_NEAR(_touches[i].location.y, expected[i].location.y, 0.01) << i;
    }
}

TEST_F(SdlWindowTest, OnAFrameTallerThanTheDesignTouchesLandInTheGrownVisibleArea)
{
    // 300 x 600 is taller than 480 x 800: 480 points wide and 960 high, the
    // design area in the middle (visible origin (0, -80)).
    director()->getView()->setDesignResolutionSize(480, 800, mw::ResolutionPolicy::FitDesign);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 150, 300);
    pushMouseMotion(0, 0);
    pushMouseButton(SDL_MOUSEBUTTONUP, 300, 600);
    deliver();

    const std::vector<SeenTouch> expected = {
        {"began", {240, 400}},
        {"moved", {0, 880}},
        {"ended", {480, -80}},
    };
    ASSERT_EQ(_touches.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(_touches[i].location.x, expected[i].location.x, 0.01) << i;
        EXPECT_NEAR(_touches[i].location.y, expected[i].location.y, 0.01) << i;
    }
}

TEST_F(SdlWindowTest, MotionWithoutAPressedButtonIsNoTouch)
{
    pushMouseMotion(100, 100);
    pushMouseButton(SDL_MOUSEBUTTONUP, 100, 100);
    deliver();
    EXPECT_TRUE(_touches.empty());
}

TEST_F(SdlWindowTest, AResizedWindowKeepsTheTouchMappingThroughItsBars)
{
    // Twice as wide and 1.5 times as high: the picture scales by 1.5 and
    // stands in the middle with bars of 75 pixels at the sides.
    SDL_SetWindowSize(_platform->window()->sdlWindow(), 600, 900);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_platform->window()->sdlWindow(), &width, &height);
    ASSERT_EQ(width, 600);
    ASSERT_EQ(height, 900);

    pushMouseButton(SDL_MOUSEBUTTONDOWN, 75 + 225, 675);
    pushMouseButton(SDL_MOUSEBUTTONUP, 75 + 450, 0);
    deliver();
    ASSERT_EQ(_touches.size(), 2u);
    EXPECT_NEAR(_touches[0].location.x, 200, 0.01);
    EXPECT_NEAR(_touches[0].location.y, 200, 0.01);
    EXPECT_NEAR(_touches[1].location.x, 400, 0.01);
    EXPECT_NEAR(_touches[1].location.y, 800, 0.01);
    EXPECT_EQ(director()->getVisibleSize().width, 400) << "the layout keeps the frame size of the start";

    // The picture: the whole visible area painted white shows as a 450 x 900
    // white band between black bars.
    constexpr mw::Color4B white{255, 255, 255, 255};
    auto* paint = mw::Sprite::createWithTexture(test_pictures::quarteredTexture(4, 4, white, white, white, white));
    paint->setPosition(200, 400);
    paint->setScale(100, 200);
    _layer->addChild(paint);
    const std::string path = test_pictures::temporaryPath("resized.png");
    ASSERT_TRUE(_platform->saveScreenshot(path));
    const auto picture = test_pictures::load(path);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->w, 600);
    ASSERT_EQ(picture->h, 900);
    for (const int y : {2, 450, 897}) {
        EXPECT_EQ(test_pictures::pixelAt(*picture, 70, y).r, 0) << y;
        EXPECT_EQ(test_pictures::pixelAt(*picture, 80, y).r, 255) << y;
        EXPECT_EQ(test_pictures::pixelAt(*picture, 519, y).r, 255) << y;
        EXPECT_EQ(test_pictures::pixelAt(*picture, 530, y).r, 0) << y;
    }
}

TEST_F(SdlWindowTest, KeysBecomeTheGamesKeys)
{
    const std::vector<std::pair<SDL_Keycode, mw::KeyCode>> keys = {
        {SDLK_ESCAPE, mw::KeyCode::Back},
        {SDLK_F1, mw::KeyCode::Spare44},
        {SDLK_F2, mw::KeyCode::Spare45},
        {SDLK_LEFT, mw::KeyCode::LeftArrow},
        {SDLK_RIGHT, mw::KeyCode::RightArrow},
        {SDLK_SPACE, mw::KeyCode::Space},
        {SDLK_RETURN, mw::KeyCode::Space},
        {SDLK_p, mw::KeyCode::P},
        {SDLK_m, mw::KeyCode::M},
    };
    for (const auto& [sdlKey, code] : keys) {
        pushKey(sdlKey, SDL_KEYDOWN);
        pushKey(sdlKey, SDL_KEYUP);
    }
    pushKey(SDLK_q, SDL_KEYUP); // not a key of the game
    // With no menu to walk, Up and Down are no keys of the game either.
    pushKey(SDLK_UP, SDL_KEYDOWN);
    pushKey(SDLK_UP, SDL_KEYUP);
    deliver();
    ASSERT_EQ(_released.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(_released[i], keys[i].second) << i;
    }
}

TEST_F(SdlWindowTest, TypedTextAndBackspaceReachTheSink)
{
    struct TextSink : mw::sdl::DirectorEventSink {
        void onText(const std::string& text) override { typed += text; }
        void onDeleteBackward() override { typed.pop_back(); }
        std::string typed;
    } sink;
    for (const char* piece : {"Lev", "el 78"}) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = windowId();
        SDL_strlcpy(event.text.text, piece, sizeof event.text.text);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    pushKey(SDLK_BACKSPACE, SDL_KEYDOWN);
    pushKey(SDLK_BACKSPACE, SDL_KEYUP);
    _platform->pollEvents(sink);
    EXPECT_EQ(sink.typed, "Level 7");
}

constexpr mw::Color4B kRed{255, 0, 0, 255};
constexpr mw::Color4B kGreen{0, 255, 0, 255};
constexpr mw::Color4B kBlue{0, 0, 255, 255};

// How many of the next `frames` window frames were drawn.
unsigned long drawnOver(mw::sdl::SdlPlatform& platform, mw::sdl::WindowEventSink& sink, int frames)
{
    const unsigned long before = platform.renderDevice().framesDrawn();
    for (int i = 0; i < frames; ++i) {
        platform.pollEvents(sink);
        platform.runFrame(1.0f / 60);
    }
    return platform.renderDevice().framesDrawn() - before;
}

mw::Sprite* addPictureSprite(mw::Node& parent)
{
    auto* sprite =
        mw::Sprite::createWithTexture(test_pictures::quarteredTexture(8, 8, kRed, kGreen, kBlue, mw::Color4B::WHITE));
    sprite->setPosition(200, 400);
    parent.addChild(sprite);
    return sprite;
}

TEST_F(SdlWindowTest, AStillSceneIsDrawnOnceWhileItsActionsGoOn)
{
    addPictureSprite(*_layer);
    bool fired = false;
    _layer->runAction(
        mw::Sequence::create(mw::DelayTime::create(0.05f), mw::CallFunc::create([&fired] { fired = true; })));
    // Once, and once more where the picture, drawn at another size than its
    // own, comes from its copy at that size from the second frame on.
    EXPECT_EQ(drawnOver(*_platform, _sink, 6), 2u);
    EXPECT_TRUE(fired);
}

TEST_F(SdlWindowTest, EveryChangeOnScreenIsDrawnOnce)
{
    // A picture at a new size on screen (or a new texture) is drawn once more
    // when its copy at that size is made, in the frame after.
    struct Change {
        const char* what;
        std::function<void(mw::Sprite*&)> apply;
        unsigned long copied;
    };
    const std::vector<Change> changes = {
        {"moved a point", [](mw::Sprite*& s) { s->setPositionX(s->getPositionX() + 1); }, 0},
        {"half transparent", [](mw::Sprite*& s) { s->setOpacity(128); }, 0},
        {"scaled", [](mw::Sprite*& s) { s->setScale(1.5f); }, 1},
        {"hidden", [](mw::Sprite*& s) { s->setVisible(false); }, 0},
        // The same look from a new texture: a re-rendered label is such a change.
        {"replaced by a look-alike",
         [this](mw::Sprite*& s) {
             s->removeFromParent();
             s = addPictureSprite(*_layer);
         },
         1},
    };
    mw::Sprite* sprite = addPictureSprite(*_layer);
    drawnOver(*_platform, _sink, 2);
    for (const Change& change : changes) {
        change.apply(sprite);
        EXPECT_EQ(drawnOver(*_platform, _sink, 1), 1u) << change.what;
        EXPECT_EQ(drawnOver(*_platform, _sink, 3), change.copied) << change.what;
    }
}

// Pixels painted over the frames drawn during f.
template <typename F>
unsigned long long paintedDuring(mw::sdl::SdlPlatform& platform, F f)
{
    const unsigned long long before = platform.renderDevice().statistics().paintedPixels;
    f();
    return platform.renderDevice().statistics().paintedPixels - before;
}

TEST_F(SdlWindowTest, NothingUnderAPictureThatCoversItOpaquelyIsPainted)
{
    // A background of the window's 300 x 600 pixels under the 6 x 6 pixels of
    // the small picture; the painting starts at the background where it is
    // opaque, otherwise with the clear colour under it.
    constexpr unsigned long long kWindow = 300 * 600;
    constexpr unsigned long long kSmall = 6 * 6;
    struct Case {
        const char* what;
        mw::Color4B corner; // the background's bottom-right quarter
        std::uint8_t opacity;
        unsigned long long layersPainted; // over every pixel repainted
    };
    const std::vector<Case> cases = {
        {"opaque background", mw::Color4B::WHITE, 255, 1},
        {"faded background", mw::Color4B::WHITE, 128, 2},
        {"background with a see-through quarter", mw::Color4B{255, 255, 255, 254}, 255, 2},
    };
    for (const Case& c : cases) {
        _layer->removeAllChildren();
        auto* background =
            mw::Sprite::createWithTexture(test_pictures::quarteredTexture(300, 600, kRed, kGreen, kBlue, c.corner));
        background->setPosition(200, 400);
        background->setScale(1 / 0.75f);
        background->setOpacity(c.opacity);
        _layer->addChild(background);
        mw::Sprite* small = addPictureSprite(*_layer);
        drawnOver(*_platform, _sink, 3);

        _platform->renderDevice().invalidate();
        EXPECT_EQ(paintedDuring(*_platform, [this] { drawnOver(*_platform, _sink, 1); }),
                  c.layersPainted * kWindow + kSmall)
            << c.what << ": a whole frame";

        const unsigned long long repaintedBefore = _platform->renderDevice().statistics().repaintedPixels;
        const unsigned long long painted = paintedDuring(*_platform, [&] {
            small->setPositionX(small->getPositionX() + 20);
            drawnOver(*_platform, _sink, 1);
        });
        const unsigned long long repainted = _platform->renderDevice().statistics().repaintedPixels - repaintedBefore;
        EXPECT_GT(repainted, 0u) << c.what;
        EXPECT_LT(repainted, kWindow / 100) << c.what << ": only the damage is repainted";
        EXPECT_EQ(painted, c.layersPainted * repainted + kSmall) << c.what << ": the damage";
    }
}

TEST_F(SdlWindowTest, ASmallChangeOverATurnedPictureRepaintsOnlyItsSurroundings)
{
    // An opaque picture drawn at 120 x 120 pixels, from its copy at that size
    // in the window's format, turned by 20 degrees: once its turned copy is
    // made, it shows the same pixels, and a small picture moving over its
    // corner repaints a few hundred pixels, not the whole turned picture.
    auto* turned = mw::Sprite::createWithTexture(
        test_pictures::quarteredTexture(160, 160, kRed, kGreen, kBlue, mw::Color4B::WHITE));
    turned->setPosition(200, 400);
    turned->setRotation(20);
    _layer->addChild(turned);
    mw::Sprite* small = addPictureSprite(*_layer);
    small->setPosition(140, 460);
    drawnOver(*_platform, _sink, 2);
    const std::vector<std::uint32_t> turnedOnScreen = _platform->renderDevice().readPicture().pixels;
    const unsigned long made = _platform->renderDevice().copies().made();
    drawnOver(*_platform, _sink, 3);
    EXPECT_EQ(_platform->renderDevice().copies().made(), made + 1) << "the turned copy";
    _platform->renderDevice().invalidate();
    drawnOver(*_platform, _sink, 1);
    EXPECT_TRUE(_platform->renderDevice().readPicture().pixels == turnedOnScreen);
    for (int step = 0; step < 3; ++step) {
        const unsigned long long before = _platform->renderDevice().statistics().repaintedPixels;
        small->setPositionX(small->getPositionX() + 10);
        EXPECT_EQ(drawnOver(*_platform, _sink, 1), 1u);
        const unsigned long long repainted = _platform->renderDevice().statistics().repaintedPixels - before;
        EXPECT_GT(repainted, 0u);
        EXPECT_LT(repainted, 400u) << "step " << step;
    }
}

TEST_F(SdlWindowTest, MotionBelowAPixelAndPicturesOffThePictureDrawNothing)
{
    // 0.1 point a frame is 0.075 pixels: the sprite's whole-pixel place
    // changes once over these ten frames, when its centre passes 150.5.
    mw::Sprite* creeping = addPictureSprite(*_layer);
    // Parked far outside the picture and never still.
    mw::Sprite* parked = addPictureSprite(*_layer);
    parked->setPosition(-1000, -1000);
    drawnOver(*_platform, _sink, 3);
    for (int frame = 0; frame < 10; ++frame) {
        creeping->setPositionX(creeping->getPositionX() + 0.1f);
        parked->setRotation(parked->getRotation() + 7);
        parked->setScale(1 + 0.1f * static_cast<float>(frame));
        parked->setOpacity(static_cast<std::uint8_t>(255 - 20 * frame));
        const unsigned long expected = frame == 6 ? 1 : 0;
        EXPECT_EQ(drawnOver(*_platform, _sink, 1), expected) << "frame " << frame;
    }
    // Coming into the picture is drawn.
    parked->setPosition(100, 100);
    EXPECT_EQ(drawnOver(*_platform, _sink, 1), 1u);
}

TEST_F(SdlWindowTest, CopiesAtTheDrawnSizeAreMadeAgainWhenTheWindowIsResized)
{
    // The 8 x 8 picture is drawn at 6 x 6 pixels, then, in a window twice
    // the size, at 12 x 12: only a copy at that size is kept, and the picture
    // shows at its new size.
    mw::Sprite* sprite = addPictureSprite(*_layer);
    drawnOver(*_platform, _sink, 3);
    EXPECT_EQ(_platform->renderDevice().copies().count(), 1u);
    EXPECT_EQ(_platform->renderDevice().copies().bytes(), 6u * 6 * 4);

    SDL_SetWindowSize(_platform->window()->sdlWindow(), 600, 1200);
    drawnOver(*_platform, _sink, 3);
    EXPECT_EQ(_platform->renderDevice().copies().count(), 1u);
    EXPECT_EQ(_platform->renderDevice().copies().bytes(), 12u * 12 * 4);

    const std::string path = test_pictures::temporaryPath("resized-copy.png");
    ASSERT_TRUE(_platform->saveScreenshot(path));
    const test_pictures::Picture picture = test_pictures::load(path);
    ASSERT_NE(picture, nullptr);
    // The sprite's 12 x 12 pixels centred on (300, 600): a 6-pixel quarter
    // each, read one pixel in from its outer corner.
    const Vec2 centre = _platform->renderDevice().toOutput(sprite->getPosition());
    const int x = static_cast<int>(std::lround(centre.x));
    const int y = static_cast<int>(std::lround(centre.y));
    EXPECT_EQ(test_pictures::pixelAt(*picture, x - 5, y - 5), kRed);
    EXPECT_EQ(test_pictures::pixelAt(*picture, x + 4, y - 5), kGreen);
    EXPECT_EQ(test_pictures::pixelAt(*picture, x - 5, y + 4), kBlue);
    EXPECT_EQ(test_pictures::pixelAt(*picture, x + 4, y + 4), mw::Color4B::WHITE);
}

TEST_F(SdlWindowTest, AnExposedWindowAndAScreenshotDrawTheStillPictureAgain)
{
    addPictureSprite(*_layer);
    drawnOver(*_platform, _sink, 2);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId();
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    EXPECT_EQ(drawnOver(*_platform, _sink, 2), 1u);

    const std::string path = test_pictures::temporaryPath("still.png");
    ASSERT_TRUE(_platform->saveScreenshot(path));
    const test_pictures::Picture picture = test_pictures::load(path);
    ASSERT_NE(picture, nullptr);
    // The sprite's top-left quarter, red, around design point (198, 402).
    const Vec2 pixel = _platform->renderDevice().toOutput(Vec2(198, 402));
    EXPECT_EQ(test_pictures::pixelAt(*picture, static_cast<int>(pixel.x), static_cast<int>(pixel.y)), kRed);
}

TEST_F(SdlWindowTest, ClosingTheWindowIsAskedOfTheLoop)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId();
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    _platform->pollEvents(_sink);
    EXPECT_TRUE(_sink.isCloseRequested());
}

TEST_F(SdlWindowTest, F11FillsTheScreenAndTheTouchMappingFollowsThroughTheBars)
{
    pushKey(SDLK_F11, SDL_KEYDOWN);
    pushKey(SDLK_F11, SDL_KEYUP);
    deliver();
    ASSERT_TRUE(_platform->window()->isFullscreen());
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_platform->window()->sdlWindow(), &width, &height);
    ASSERT_GT(width * height, 300 * 600) << "the window took the screen";

    // The 300 x 600 picture scaled uniformly into the screen, between bars.
    const float scale = std::min(width / 300.0f, height / 600.0f);
    const float left = (width - 300 * scale) / 2;
    const float top = (height - 600 * scale) / 2;
    pushMouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(std::lround(left + 150 * scale)),
                    static_cast<int>(std::lround(top + 450 * scale)));
    pushMouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(std::lround(left + 300 * scale)),
                    static_cast<int>(std::lround(top)));
    deliver();
    ASSERT_EQ(_touches.size(), 2u);
    const float point = 1 / scale * (800.0f / 600); // one pixel in design points
    EXPECT_NEAR(_touches[0].location.x, 200, point);
    EXPECT_NEAR(_touches[0].location.y, 200, point);
    EXPECT_NEAR(_touches[1].location.x, 400, point);
    EXPECT_NEAR(_touches[1].location.y, 800, point);
    EXPECT_EQ(director()->getVisibleSize().width, 400) << "the layout keeps the frame size of the start";
    EXPECT_TRUE(_released.empty()) << "F11 is the window's, not a key of the game";

    pushKey(SDLK_F11, SDL_KEYDOWN);
    deliver();
    EXPECT_FALSE(_platform->window()->isFullscreen());
}

} // namespace

namespace {

// A window of the frame size showing the test picture in a scene of its own
// (800 design points high), or null with a test failure.
std::unique_ptr<mw::sdl::SdlPlatform> windowWithPicture(const mw::Size& frameSize)
{
    mw::sdl::SdlPlatform::Options options;
    options.frameSize = frameSize;
    options.headless = false;
    std::string error;
    auto platform = mw::sdl::SdlPlatform::start(options, error);
    EXPECT_NE(platform, nullptr) << error;
    if (platform == nullptr) {
        return nullptr;
    }
    auto* director = mw::Director::getInstance();
    director->getView()->setDesignResolutionSize(480, 800, mw::ResolutionPolicy::FixedHeight);
    auto* scene = mw::Scene::create();
    addPictureSprite(*scene);
    director->runWithScene(scene);
    return platform;
}

// On a real X server without a window manager (Xvfb): F11 makes the window
// the whole screen and the still picture is drawn again to fill it; a second
// F11 gives the window back at its size, drawn again. Skipped under other
// video drivers (run it with SDL_VIDEODRIVER=x11 under xvfb-run).
TEST(SdlWindowOnX11Test, F11FillsABareXServerAndComesBack)
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || std::string(driver) != "x11") {
        GTEST_SKIP() << "needs SDL_VIDEODRIVER=x11 and an X server without a window manager";
    }
    auto platform = windowWithPicture(mw::Size(300, 500));
    ASSERT_NE(platform, nullptr);
    mw::sdl::DirectorEventSink sink;
    const auto drawnOverRealTime = [&](int frames) {
        const unsigned long before = platform->renderDevice().framesDrawn();
        for (int i = 0; i < frames; ++i) {
            platform->pollEvents(sink);
            platform->runFrame(1.0f / 60);
            SDL_Delay(10);
        }
        return platform->renderDevice().framesDrawn() - before;
    };
    const auto windowSize = [&] {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(platform->window()->sdlWindow(), &width, &height);
        return std::make_pair(width, height);
    };
    drawnOverRealTime(10);
    ASSERT_EQ(drawnOverRealTime(5), 0u) << "a still picture";
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);

    platform->window()->toggleFullscreen();
    EXPECT_GE(drawnOverRealTime(30), 1u) << "the picture is drawn again at the new size";
    EXPECT_EQ(windowSize(), std::make_pair(screen.w, screen.h));

    platform->window()->toggleFullscreen();
    EXPECT_GE(drawnOverRealTime(30), 1u);
    EXPECT_EQ(windowSize(), std::make_pair(300, 500)) << "the window came back at its size";
}

// With a renderer that draws on the GPU (GL under Xvfb, as WebGL in the
// page), a picture drawn at another size is scaled as it is drawn: no copy
// at the drawn size is made, which would read the picture back from the GPU.
// Skipped unless SDL_VIDEODRIVER=x11 and SDL_RENDER_DRIVER=opengl (run it
// that way under xvfb-run).
TEST(SdlWindowOnX11Test, AGpuRendererScalesPicturesAsItDrawsThemWithoutCopies)
{
    const char* video = std::getenv("SDL_VIDEODRIVER");
    const char* renderer = std::getenv("SDL_RENDER_DRIVER");
    if (video == nullptr || std::string(video) != "x11" || renderer == nullptr || std::string(renderer) != "opengl") {
        GTEST_SKIP() << "needs SDL_VIDEODRIVER=x11, SDL_RENDER_DRIVER=opengl and an X server";
    }
    auto platform = windowWithPicture(mw::Size(300, 600)); // its 8 x 8 pixels drawn at 6 x 6
    ASSERT_NE(platform, nullptr);
    mw::sdl::DirectorEventSink sink;
    EXPECT_GE(drawnOver(*platform, sink, 5), 1u);
    EXPECT_EQ(platform->renderDevice().copies().made(), 0u);
}

} // namespace
