// The daily challenge walked without a pointer, in a window (SDL's dummy
// video driver): the title's Daily entry, the daily screen's name dialog
// (typed into from the keyboard), its leaderboard entries (watched, and left
// with a key), and its Play, Name and Back buttons, by the keyboard's arrows
// and Enter and by a controller's D-pad, A and B.

#include "tests/automation/FakeScoreServer.h"
#include "tests/controller/WindowGameFixture.h"

#include "modes/DailyModeScene.h"
#include "modes/DailyPanelScene.h"
#include "shell/DailyChallenge.h"
#include "shell/DailyRuns.h"
#include "shell/Services.h"
#include "title/TitleScene.h"

#include "automation/RecordedPlayback.h"

#include "mw/Director.h"
#include "mw/Scene.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

constexpr const char* kDay = "2027-01-04";

// The game from its title with a day chosen and a score server holding one
// entry and its recorded run.
class DailyWalkTest : public WindowGameFixture {
protected:
    DailyWalkTest() : WindowGameFixture("mw-daily-walk") {}

    void beforeTitle() override
    {
        RecordedPlayback::install();
        DailyChallenge::chooseDay(kDay);
        server.setEntries({{1, "Ada", 600, 7}});
        server.setRecording(7, std::string("day ") + kDay + "\nscene daily\nframes 900\n");
        DailyRuns::setServer(server.url());
    }

    void TearDown() override
    {
        DailyRuns::setServer("");
        DailyChallenge::chooseDay(std::nullopt);
        WindowGameFixture::TearDown();
    }

    // Text typed into the window, then a frame.
    void type(const char* text)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = windowId();
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        frames(1);
    }
    // The dump's field of the running daily screen.
    static bool nameDialogShows()
    {
        DumpWriter out;
        running<DailyPanelScene>()->dumpState(out);
        return out.str().find("\"nameDialog\":true") != std::string::npos;
    }

    testsupport::FakeScoreServer server;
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
