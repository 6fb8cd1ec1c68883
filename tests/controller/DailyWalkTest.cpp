// The daily challenge walked without a pointer, in a window (SDL's dummy
// video driver): the title's Daily entry, the daily screen's name dialog
// (typed into from the keyboard), its leaderboard entries (watched, and left
// with a key), and its Play, Name and Back buttons, by the keyboard's arrows
// and Enter and by a controller's D-pad, A and B.

#include "tests/automation/FakeScoreServer.h"

#include "app/AppDelegate.h"
#include "app/SceneNavigation.h"
#include "modes/DailyModeScene.h"
#include "modes/DailyPanelScene.h"
#include "promo/AdPolicy.h"
#include "shell/DailyChallenge.h"
#include "shell/DailyRuns.h"
#include "shell/GameSession.h"
#include "shell/Services.h"
#include "shell/StartUp.h"
#include "title/TitleScene.h"

#include "automation/RecordedPlayback.h"

#include "mw/Director.h"
#include "mw/Scene.h"
#include "mw/services/HttpClient.h"
#include "mw/services/SettingsStore.h"
#include "mw/services/SilentAudioEngine.h"
#include "mw/sdl/DirectorEventSink.h"
#include "mw/sdl/SdlPlatform.h"
#include "mw/sdl/SdlWindow.h"
#include "mw/testing/TemporaryFolder.h"
#include "mw/ui/TextInput.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr const char* kDay = "2027-01-04";

// The window's events to the engine, and its typed text to the text field, as the game's window loop hands them.
class TypingSink : public mw::sdl::DirectorEventSink {
public:
    void onText(const std::string& text) override { mw::ui::TextInput::insertText(text); }
};

class DailyWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mw::sdl::SdlPlatform::Options options;
        options.headless = false;
        std::string error;
        platform = mw::sdl::SdlPlatform::start(options, error);
        ASSERT_NE(platform, nullptr) << error;
        const char* assets = std::getenv("MW_ASSET_DIR");
        ASSERT_NE(assets, nullptr);
        GameSession::Setup setup;
        setup.assetSearchPaths = {std::string(assets) + "/"};
        setup.writablePath = folder.pathWithSeparator();
        setup.settings = std::make_unique<mw::SettingsStore>(folder.path());
        setup.audio = std::make_unique<mw::SilentAudioEngine>();
        setup.events = std::make_unique<AdPolicy>();
        setup.navigation = std::make_unique<SceneNavigation>();
        session.emplace(std::move(setup));
        StartUp::chooseLanguageSuffix();
        StartUp::loadSpriteSheets();
        AppDelegate::setUpView();
        RecordedPlayback::install();
        DailyChallenge::chooseDay(kDay);
        server.setEntries({{1, "Ada", 600, 7}});
        server.setRecording(7, std::string("day ") + kDay + "\nscene daily\nframes 900\n");
        DailyRuns::setServer(server.url());
        mw::Director::getInstance()->runWithScene(TitleScene::createScene(true));
        frames(20);
    }

    void TearDown() override
    {
        DailyRuns::setServer("");
        DailyChallenge::chooseDay(std::nullopt);
        session.reset();
        platform.reset();
    }

    Uint32 windowId() const { return SDL_GetWindowID(platform->window()->sdlWindow()); }

    void pushKey(SDL_Keycode key, Uint32 type)
    {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = windowId();
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    void type(const char* text)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = windowId();
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        frames(1);
    }
    // The window's events and the answers of the score server to the game, then one frame.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (Services::http().hasPending()) {
                Services::http().waitForCompletions(std::chrono::milliseconds(5));
            }
            Services::http().dispatchCompletions();
            platform->pollEvents(sink);
            platform->runFrame(1.0f / 60);
        }
    }
    void key(SDL_Keycode key)
    {
        pushKey(key, SDL_KEYDOWN);
        frames(1);
        pushKey(key, SDL_KEYUP);
        frames(1);
    }

    mw::MenuFocus& focus() { return platform->window()->focus(); }

    template <class Layer>
    static Layer* running()
    {
        mw::Scene* scene = mw::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<Layer*>(child.get())) return layer;
        }
        return nullptr;
    }
    // Runs frames until the layer runs with no transition (at most 5 s); it, or null.
    template <class Layer>
    Layer* waitFor()
    {
        for (int i = 0; i < 300 && !(running<Layer>() && !mw::Director::getInstance()->isTransitionRunning()); ++i) {
            frames(1);
        }
        return running<Layer>();
    }
    // The dump's field of the running daily screen.
    static bool nameDialogShows()
    {
        DumpWriter out;
        running<DailyPanelScene>()->dumpState(out);
        return out.str().find("\"nameDialog\":true") != std::string::npos;
    }

    mw::testing::TemporaryFolder folder{"mw-daily-walk"};
    testsupport::FakeScoreServer server;
    std::unique_ptr<mw::sdl::SdlPlatform> platform;
    std::optional<GameSession> session;
    AppDelegate application;
    TypingSink sink;
};

TEST_F(DailyWalkTest, TheKeyboardWalksTheEntryTheNameAnEntryWatchedAndPlay)
{
    // The title: Play at the top, the Daily entry below it.
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    key(SDLK_RETURN);
    ASSERT_NE(waitFor<DailyPanelScene>(), nullptr);

    // The first opening asks the name; what is typed goes into the dialog, and
    // the arrows walk its buttons (OK first).
    ASSERT_TRUE(nameDialogShows());
    type("Ada");
    type(" K");
    key(SDLK_DOWN);
    key(SDLK_RETURN);
    frames(2);
    EXPECT_FALSE(nameDialogShows());
    EXPECT_EQ(DailyRuns::name(), "Ada K");

    // The top entry is the first item; Enter watches it, Escape leaves.
    frames(30); // the leaderboard's answer
    key(SDLK_DOWN);
    key(SDLK_RETURN);
    DailyModeScene* watch = waitFor<DailyModeScene>();
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->isWatching());
    frames(60);
    key(SDLK_ESCAPE);
    ASSERT_NE(waitFor<DailyPanelScene>(), nullptr) << "a key left the watch for the daily screen";

    // Below the entry the Name button, Play beside it: Name asks again, Escape
    // cancels; then Play starts the day's game.
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    key(SDLK_RETURN);
    frames(2);
    EXPECT_TRUE(nameDialogShows()) << "the Name button";
    key(SDLK_ESCAPE);
    frames(2);
    EXPECT_FALSE(nameDialogShows());
    ASSERT_NE(running<DailyPanelScene>(), nullptr) << "Escape closed the dialog only";
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    key(SDLK_LEFT);
    key(SDLK_RETURN);
    DailyModeScene* game = waitFor<DailyModeScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->isWatching());
    EXPECT_EQ(game->day(), kDay);
}

TEST_F(DailyWalkTest, AControllerWalksTheDailyScreensButtonsAndGoesBack)
{
    DailyRuns::setServer(""); // offline: no entries, the buttons are the only items
    // The dummy video driver's window never has the focus SDL asks of a controller's events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "virtual pad";
    const int device = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    frames(2);
    const auto press = [&](SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, SDL_PRESSED);
        frames(1);
        SDL_JoystickSetVirtualButton(joystick, button, SDL_RELEASED);
        frames(1);
    };

    ASSERT_EQ(platform->window()->controllers().count(), 1u);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_NE(focus().highlighted(), nullptr);
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_NE(waitFor<DailyPanelScene>(), nullptr);
    EXPECT_TRUE(nameDialogShows());
    press(SDL_CONTROLLER_BUTTON_B);
    frames(2);
    EXPECT_FALSE(nameDialogShows()) << "B cancelled the dialog";
    // Play, then Name to its right: A asks the name again; B cancels.
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_A);
    frames(2);
    EXPECT_TRUE(nameDialogShows());
    press(SDL_CONTROLLER_BUTTON_B);
    frames(2);
    // Back, at the right end, goes back to the title.
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_NE(waitFor<TitleScene>(), nullptr);

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
}

} // namespace
