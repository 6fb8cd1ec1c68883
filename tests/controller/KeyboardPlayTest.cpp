// The game played with the keyboard alone, through real SDL key events in a
// window (SDL's dummy video driver): the arrows walk the menus with the
// highlight a controller's D-pad uses, Enter and Space press the highlighted
// item, and in a game the arrows aim, P pauses, M switches the sound, losing
// the focus pauses and Ctrl+Q asks to quit.

#include "tests/controller/WindowGameFixture.h"

#include "modes/ClassicModeScene.h"
#include "modes/TimerModeScene.h"
#include "puzzle/LevelSelectScene.h"
#include "puzzle/PuzzleModeScene.h"
#include "shell/Services.h"
#include "shell/SettingsKeys.h"
#include "title/TitleScene.h"

#include "mw/Director.h"
#include "mw/FocusRing.h"
#include "mw/Scene.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// The game from its title, played with the keyboard.
class KeyboardPlayTest : public WindowGameFixture {
protected:
    KeyboardPlayTest() : WindowGameFixture("mw-keys") {}

    // Down `downs` times from no highlight, then Enter; then the panels move.
    void choose(int downs)
    {
        ASSERT_EQ(focus().highlighted(), nullptr);
        for (int i = 0; i < downs; ++i) key(SDLK_DOWN);
        ASSERT_NE(focus().highlighted(), nullptr);
        key(SDLK_RETURN);
        frames(20);
    }

    // Title: Play (the top item), then the n-th game type (endless, puzzle, timer).
    void chooseGameType(int downs)
    {
        choose(1);
        choose(downs);
    }

    ModeScene* startedGame()
    {
        auto* game = waitFor<ClassicModeScene>();
        for (int i = 0; game && i < 400 && !game->shooter().bulletReady; ++i) frames(1);
        return game;
    }
};

TEST_F(KeyboardPlayTest, FromTheTitleIntoTheEndlessAndTheTimerGames)
{
    chooseGameType(1); // endless
    choose(1);         // easy
    EXPECT_NE(waitFor<ClassicModeScene>(), nullptr);

    // Back on the title, the game types show first.
    mw::Director::getInstance()->replaceScene(TitleScene::createScene(false));
    frames(20);
    choose(3); // timer
    choose(1); // easy
    EXPECT_NE(waitFor<TimerModeScene>(), nullptr);
}

TEST_F(KeyboardPlayTest, TheLevelGridTurnsItsPagesBackToTheTitleAndIntoAPuzzle)
{
    // The first 24 levels completed: the grid opens on page two, where three are open.
    for (int level = 0; level < 24; ++level) {
        Services::settings().setBoolForKey(SettingsKeys::unlockedLevel(level).key, true);
    }
    chooseGameType(2); // puzzle
    LevelSelectScene* levels = waitFor<LevelSelectScene>();
    ASSERT_NE(levels, nullptr);
    SlidingMenuGrid* grid = levels->getLevelGrid();
    ASSERT_EQ(grid->getCurrentPage(), 1);

    // Down from nothing: the back button at the top left; down again: the grid.
    // The grid of the level select running now.
    const auto highlightTheGrid = [&] {
        key(SDLK_DOWN);
        key(SDLK_DOWN);
        mw::MenuItem* item = focus().highlighted();
        LevelSelectScene* shown = running<LevelSelectScene>();
        return item && shown && item->getParent() == shown->getLevelGrid()->getItemMenu() ? item : nullptr;
    };
    ASSERT_NE(highlightTheGrid(), nullptr);
    key(SDLK_LEFT);
    frames(30);
    EXPECT_EQ(grid->getCurrentPage(), 0) << "walking past the first column turned the page back";
    ASSERT_NE(highlightTheGrid(), nullptr);
    for (int column = 0; column < 4; ++column) key(SDLK_RIGHT);
    frames(30);
    EXPECT_EQ(grid->getCurrentPage(), 1) << "and past the last column forward";

    key(SDLK_ESCAPE);
    ASSERT_NE(waitFor<TitleScene>(), nullptr);
    grid = nullptr; // it went with its scene
    choose(2);      // the game types show again: puzzle
    ASSERT_NE(waitFor<LevelSelectScene>(), nullptr);
    ASSERT_NE(highlightTheGrid(), nullptr);
    key(SDLK_SPACE);
    EXPECT_NE(waitFor<PuzzleModeScene>(), nullptr) << "Space started the highlighted open level";
}

// The highlight wears a ring of its own, not the darkening of a press; the
// picture (the third tile ringed beside the locked fourth) goes to
// <build>/screenshots/levelselect-highlight.png for a person to look at.
TEST_F(KeyboardPlayTest, TheHighlightedLevelTileIsRinged)
{
    chooseGameType(2); // puzzle: the first three levels are open
    ASSERT_NE(waitFor<LevelSelectScene>(), nullptr);
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    key(SDLK_RIGHT);
    key(SDLK_RIGHT); // the third
    mw::MenuItem* item = focus().highlighted();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getParent(), running<LevelSelectScene>()->getLevelGrid()->getItemMenu());
    EXPECT_NE(item->getChildByName(mw::FocusRing::kName), nullptr);

    const char* binary = std::getenv("MW_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    const std::filesystem::path dir = std::filesystem::path(binary) / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "levelselect-highlight.png").string();
    ASSERT_TRUE(platform->saveScreenshot(path));
}

// The arrows walk the locked tiles too, ringed like the open ones (the picture:
// <build>/screenshots/levelselect-locked-highlight.png); Enter on a locked
// one starts nothing.
TEST_F(KeyboardPlayTest, TheArrowsWalkToALockedLevelTileWhereEnterDoesNothing)
{
    chooseGameType(2); // puzzle: the first three levels are open
    ASSERT_NE(waitFor<LevelSelectScene>(), nullptr);
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    for (int i = 0; i < 3; ++i) key(SDLK_RIGHT); // the fourth, locked
    mw::MenuItem* item = focus().highlighted();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTag(), 3);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_NE(item->getChildByName(mw::FocusRing::kName), nullptr);
    const char* binary = std::getenv("MW_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    const std::filesystem::path dir = std::filesystem::path(binary) / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(platform->saveScreenshot((dir / "levelselect-locked-highlight.png").string()));

    key(SDLK_RETURN);
    frames(60);
    EXPECT_NE(running<LevelSelectScene>(), nullptr);
    EXPECT_EQ(running<PuzzleModeScene>(), nullptr);
    EXPECT_EQ(focus().highlighted(), item) << "the locked tile keeps the highlight";
}

TEST_F(KeyboardPlayTest, InAGameTheArrowsAimAndPEscapeAndTheFocusPause)
{
    chooseGameType(1);
    choose(1);
    ModeScene* game = startedGame();
    ASSERT_NE(game, nullptr);

    const float before = game->shooter().aimAngle;
    pushKey(SDLK_RIGHT, SDL_KEYDOWN);
    frames(10);
    pushKey(SDLK_RIGHT, SDL_KEYUP);
    frames(1);
    EXPECT_GT(game->shooter().aimAngle, before) << "the arrows aim";
    EXPECT_EQ(focus().highlighted(), nullptr);

    key(SDLK_p);
    ASSERT_TRUE(game->play().paused);
    EXPECT_TRUE(game->hud().pauseLayer->isVisible());
    key(SDLK_p);
    EXPECT_FALSE(game->play().paused) << "P resumes";

    // Escape pauses; the panel is walked and pressed with the keys.
    key(SDLK_ESCAPE);
    ASSERT_TRUE(game->play().paused);
    key(SDLK_DOWN);
    mw::MenuItem* resume = focus().highlighted();
    ASSERT_NE(resume, nullptr);
    bool onThePanel = false;
    for (mw::Node* node = resume; node; node = node->getParent()) onThePanel |= node == game->hud().pauseLayer.get();
    EXPECT_TRUE(onThePanel);
    key(SDLK_RETURN);
    EXPECT_FALSE(game->play().paused) << "Enter pressed the resume button";
    EXPECT_TRUE(game->flyingBubbles().empty()) << "and fired nothing";

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.windowID = windowId();
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&lost), 1);
    frames(1);
    EXPECT_TRUE(game->play().paused) << "losing the focus pauses the game";
    EXPECT_TRUE(game->hud().pauseLayer->isVisible());
}

TEST_F(KeyboardPlayTest, MSwitchesTheSoundAndCtrlQAsksToQuit)
{
    const auto isOn = [](const BoolSetting& s) { return Services::settings().getBoolForKey(s.key, s.defaultValue); };
    const BoolSetting sound = SettingsKeys::soundEnable();
    const BoolSetting music = SettingsKeys::musicEnable();
    key(SDLK_m); // on the title
    EXPECT_FALSE(isOn(sound));
    EXPECT_FALSE(isOn(music));
    chooseGameType(1);
    choose(1);
    ASSERT_NE(startedGame(), nullptr);
    key(SDLK_m);
    EXPECT_TRUE(isOn(sound));
    EXPECT_TRUE(isOn(music));
    key(SDLK_m);
    EXPECT_FALSE(isOn(sound));

    key(SDLK_q);
    EXPECT_FALSE(sink.isCloseRequested()) << "Q alone is no key of the game";
    key(SDLK_q, KMOD_LCTRL);
    EXPECT_TRUE(sink.isCloseRequested());
}

} // namespace
