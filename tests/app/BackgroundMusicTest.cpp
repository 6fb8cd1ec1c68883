// The music a player hears from the title through a game and back: which
// track plays, and how the music setting, pausing, the background and
// leaving a game change it.

#include "app/AppDelegate.h"

#include "tests/game/GameSceneTestAccess.h"
#include "tests/modes/ModeSceneTestAccess.h"
#include "tests/title/SceneTestFixture.h"

#include "modes/ClassicModeScene.h"
#include "shell/BackgroundMusic.h"
#include "shell/Navigation.h"
#include "title/TitleScene.h"

#include "mw/Vec2.h"

namespace {

constexpr const char* kMenuMusic = "Audio/MenuMusic.ogg";
constexpr const char* kPlayMusic = "Audio/PlayMusic.ogg";
constexpr const char* kDangerMusic = "Audio/DangerMusic.ogg";
// Title points of the option panel (see the title scene's tests).
constexpr mw::Vec2 kOptions{90, 370};
constexpr mw::Vec2 kMusic{170, 380};
constexpr int kPanelMoveFrames = 40;
// A scene change's fade and a little more.
constexpr int kFadeFrames = 40;

class BackgroundMusicTest : public SceneTestFixture {
protected:
    void tapAndSettle(const mw::Vec2& point)
    {
        tap(point.x, point.y);
        runFrames(kPanelMoveFrames);
    }

    ClassicModeScene* startEndlessGame()
    {
        mw::Director::getInstance()->replaceScene(Navigation::current().game({.mode = GameMode::Endless}));
        runFrames(kFadeFrames);
        return runningLayer<ClassicModeScene>();
    }

    AppDelegate app;
};

TEST_F(BackgroundMusicTest, TheTitlePlaysTheCalmTrackAndTheMusicSwitchOnlyMutesIt)
{
    mw::Director::getInstance()->runWithScene(TitleScene::createScene(true));
    runFrames(kPanelMoveFrames);
    EXPECT_EQ(audio->backgroundMusicPath(), kMenuMusic);
    EXPECT_EQ(audio->backgroundMusicVolume(), 1.0f);

    tapAndSettle(kOptions);
    tapAndSettle(kMusic);
    EXPECT_EQ(audio->backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio->backgroundMusicPath(), kMenuMusic) << "the track keeps its place, silent";
    tapAndSettle(kMusic);
    EXPECT_EQ(audio->backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio->backgroundMusicStarts(), 1);

    app.applicationDidEnterBackground();
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
    EXPECT_EQ(audio->backgroundMusicStarts(), 1);
}

TEST_F(BackgroundMusicTest, AGameHasTheLivelyTrackPausedWithItAndStoppedWhenItIsLeft)
{
    mw::Director::getInstance()->runWithScene(TitleScene::createScene(false));
    runFrames(1);
    ClassicModeScene* game = startEndlessGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(audio->backgroundMusicPath(), kPlayMusic);
    EXPECT_FALSE(audio->isBackgroundMusicPaused());

    game->menuPauseCallback(nullptr);
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    // Coming back from the background leaves a paused game's music paused.
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    game->menuPauseCallback(nullptr);
    EXPECT_FALSE(audio->isBackgroundMusicPaused());

    // A new game from the pause panel goes on with the same track, playing.
    game->menuPauseCallback(nullptr);
    const int starts = audio->backgroundMusicStarts();
    game->menuReplayCallback(nullptr);
    runFrames(kFadeFrames);
    game = runningLayer<ClassicModeScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(audio->backgroundMusicPath(), kPlayMusic);
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
    EXPECT_EQ(audio->backgroundMusicStarts(), starts);

    game->menuQuitCallback(nullptr);
    EXPECT_EQ(audio->backgroundMusicPath(), "");
    runFrames(kFadeFrames);
    ASSERT_NE(runningLayer<TitleScene>(), nullptr);
    EXPECT_EQ(audio->backgroundMusicPath(), kMenuMusic);
}

TEST_F(BackgroundMusicTest, TheDangerCountdownBringsTheTenseTrackAndItsEndTheLivelyOneBack)
{
    mw::Director::getInstance()->runWithScene(TitleScene::createScene(false));
    runFrames(1);
    ClassicModeScene* game = startEndlessGame();
    ASSERT_NE(game, nullptr);
    runFrames(200); // the start sequence
    ASSERT_TRUE(game->play().started);
    EXPECT_EQ(audio->backgroundMusicPath(), kPlayMusic);
    // The lively track has played for a while (the silent engine's place moves only when set).
    audio->setBackgroundMusicPosition(23.5);

    // The board slides down over the danger line: the countdown starts.
    ModeSceneTestAccess::progress(*game).boardY -= 600;
    runFrames(2);
    ASSERT_TRUE(game->danger().countdownRunning);
    EXPECT_EQ(audio->backgroundMusicPath(), kDangerMusic);
    EXPECT_EQ(audio->backgroundMusicPosition(), 0) << "the tense track starts from its beginning";
    const int starts = audio->backgroundMusicStarts();
    runFrames(60);
    EXPECT_EQ(audio->backgroundMusicStarts(), starts) << "the tense track started again while it played";

    // A push-back lifts the board and resets the countdown: the lively track goes on from where it was.
    GameSceneTestAccess::play(*game).pushBackTime = 5;
    runFrames(2);
    ASSERT_FALSE(game->danger().countdownRunning);
    EXPECT_EQ(audio->backgroundMusicPath(), kPlayMusic);
    EXPECT_EQ(audio->backgroundMusicPosition(), 23.5);

    // A game lost to the countdown leaves the tense track for the lose panel, the lively track again where it was.
    audio->setBackgroundMusicPosition(41.25);
    GameSceneTestAccess::play(*game).pushBackTime = 0;
    ModeSceneTestAccess::progress(*game).boardY -= 600;
    runFrames(8 * 60);
    ASSERT_TRUE(game->play().gameOver);
    EXPECT_EQ(audio->backgroundMusicPath(), kPlayMusic);
    EXPECT_EQ(audio->backgroundMusicPosition(), 41.25);
}

} // namespace
