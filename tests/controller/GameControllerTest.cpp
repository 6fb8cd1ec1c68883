// A game controller plugged into a headless game: SDL's virtual joystick,
// read through SDL's game-controller support and handed to the engine as the
// window's events are. It aims, shoots, pauses and walks the pause panel of an
// endless game, and comes and goes while the game runs.

#include "tests/modes/ModeSceneFixture.h"

#include "puzzle/LevelSelectScene.h"

#include "mw/sdl/DirectorEventSink.h"
#include "mw/sdl/GameControllers.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GameControllerTest : public modetest::ModeSceneFixture {
protected:
    void SetUp() override
    {
        ModeSceneFixture::SetUp();
        controllers = std::make_unique<mw::sdl::GameControllers>(focus);
        plugIn();
        ASSERT_EQ(controllers->count(), 1u) << SDL_GetError();
    }

    void TearDown() override
    {
        unplug();
        controllers.reset();
        ModeSceneFixture::TearDown();
    }

    void plugIn()
    {
        SDL_VirtualJoystickDesc pad{};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad.name = "virtual pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&pad);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        pump();
    }

    void unplug()
    {
        if (joystick == nullptr) return;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(deviceIndex);
        pump();
    }

    // Hands SDL's waiting events to the controllers, as the window loop does.
    void pump()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) controllers->handleEvent(event, sink);
    }

    void setButton(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
        pump();
    }
    // A press and release with a frame between, as a quick thumb gives.
    void press(SDL_GameControllerButton button)
    {
        setButton(button, true);
        step();
        setButton(button, false);
        step();
    }
    void tiltStick(Sint16 x)
    {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
        pump();
    }

    // An endless game in play with its first bubble loaded.
    ClassicModeScene* startLoaded()
    {
        ClassicModeScene* mode = startClassic(0);
        EXPECT_TRUE(stepUntil([mode] { return mode->shooter().bulletReady; }, 60));
        return mode;
    }

    mw::MenuFocus focus;
    std::unique_ptr<mw::sdl::GameControllers> controllers;
    mw::sdl::DirectorEventSink sink;
    SDL_Joystick* joystick = nullptr;
    int deviceIndex = -1;
};

TEST_F(GameControllerTest, TheStickAndTheDpadTurnTheAimInTheArrowKeysSteps)
{
    ClassicModeScene* mode = startLoaded();
    constexpr int kHeldFrames = 12;
    const auto turnWith = [&](auto holdFor) {
        const float before = mode->shooter().aimAngle;
        holdFor();
        step(30); // let the guide go
        return mode->shooter().aimAngle - before;
    };
    const float byKeys = turnWith([&] {
        keyPress(mw::KeyCode::RightArrow);
        step(kHeldFrames);
        keyRelease(mw::KeyCode::RightArrow);
    });
    ASSERT_GT(byKeys, 0);
    const float byStick = turnWith([&] {
        tiltStick(30000);
        step(kHeldFrames);
        tiltStick(12000); // short of centre: still held
        tiltStick(2000);
    });
    const float byDpad = turnWith([&] {
        setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        step(kHeldFrames);
        setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    });
    EXPECT_FLOAT_EQ(byStick, byKeys);
    EXPECT_FLOAT_EQ(byDpad, -byKeys);
    EXPECT_EQ(controllers->focus().highlighted(), nullptr) << "aiming shows no menu highlight";
}

TEST_F(GameControllerTest, AShootsAndStartPausesAndResumes)
{
    ClassicModeScene* mode = startLoaded();
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(mode->flyingBubbles().empty()) << "A fired the loaded bubble";

    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(mode->play().paused);
    EXPECT_TRUE(mode->hud().pauseLayer->isVisible());
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(mode->play().paused);
}

TEST_F(GameControllerTest, BPausesAndTheDpadAndAWalkAndPressThePausePanel)
{
    ClassicModeScene* mode = startLoaded();
    press(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(mode->play().paused);

    // The first press shows the highlight on the panel's top button, resume.
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    mw::MenuItem* resume = controllers->focus().highlighted();
    ASSERT_NE(resume, nullptr);
    const auto isOnThePanel = [&](mw::Node* item) {
        for (mw::Node* node = item; node; node = node->getParent())
            if (node == mode->hud().pauseLayer.get()) return true;
        return false;
    };
    EXPECT_TRUE(isOnThePanel(resume)) << "the game under the panel takes no highlight";
    EXPECT_TRUE(resume->isSelected());

    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    mw::MenuItem* below = controllers->focus().highlighted();
    ASSERT_NE(below, resume);
    EXPECT_TRUE(isOnThePanel(below));
    EXPECT_LT(below->convertToWorldSpace({}).y, resume->convertToWorldSpace({}).y);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_NE(controllers->focus().highlighted(), below) << "left and right walk the highlight too";
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(controllers->focus().highlighted(), below);
    EXPECT_TRUE(mode->play().paused);

    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_EQ(controllers->focus().highlighted(), resume);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(mode->play().paused) << "A touched the resume button";
    EXPECT_TRUE(mode->flyingBubbles().empty()) << "and fired nothing";
    EXPECT_EQ(controllers->focus().highlighted(), nullptr) << "the highlight went with the panel";

    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(mode->flyingBubbles().empty()) << "A fires again once no highlight shows";
}

TEST_F(GameControllerTest, TheDpadWalksTheLevelGridAndTurnsItsPagePastTheLastColumn)
{
    // The first 24 levels completed: the next three, on page two, are open.
    for (int level = 0; level < 24; ++level) settings().setBoolForKey(SettingsKeys::unlockedLevel(level).key, true);
    mw::Scene* scene = LevelSelectScene::createScene();
    mw::Director::getInstance()->runWithScene(scene);
    step();
    auto* levels = static_cast<LevelSelectScene*>(scene->getChildren()[0].get());
    SlidingMenuGrid* grid = levels->getLevelGrid();
    grid->gotoPage(1, false); // it opened on the last open level's page
    step();
    ASSERT_EQ(grid->getCurrentPage(), 0);

    // Down from nothing: the back button at the top left; down again: the grid.
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    mw::MenuItem* first = controllers->focus().highlighted();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getParent(), grid->getItemMenu());
    for (int column = 0; column < 4; ++column) press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    step(30);
    EXPECT_EQ(grid->getCurrentPage(), 1) << "walking past the last column swiped to the next page";

    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    mw::MenuItem* onNextPage = controllers->focus().highlighted();
    ASSERT_NE(onNextPage, nullptr);
    EXPECT_NE(onNextPage, first);
    EXPECT_EQ(onNextPage->getParent(), grid->getItemMenu());
    // Left past the first column of page two goes back to page one.
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    step(30);
    EXPECT_EQ(grid->getCurrentPage(), 0);
}

TEST_F(GameControllerTest, ControllersComeAndGoWhileTheGameRunsAndLetGoOfWhatTheyHeld)
{
    ClassicModeScene* mode = startLoaded();
    tiltStick(-30000);
    step(5);
    unplug();
    EXPECT_EQ(controllers->count(), 0u);
    const float afterUnplugging = mode->shooter().aimAngle;
    step(10);
    EXPECT_FLOAT_EQ(mode->shooter().aimAngle, afterUnplugging) << "the stick's arrow was let go";

    plugIn();
    EXPECT_EQ(controllers->count(), 1u);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(mode->play().paused);
}

} // namespace
