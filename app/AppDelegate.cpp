/*
 * Links the application's lifecycle calls to the director, the audio and settings services and the
 * game on screen. Games are found among the running scene's direct children only, so a ModeScene
 * nested deeper would be neither paused nor kept. One flag carries the music's state from entering
 * the background to the next return.
 */
#include "app/AppDelegate.h"

#include "modes/ModeScene.h"
#include "title/LoadingScene.h"
#include "shell/Services.h"
#include "mw/Director.h"
#include "mw/Scene.h"
#include "mw/View.h"

void AppDelegate::setUpView()
{
    auto* director = mw::Director::getInstance();
    mw::View* view = director->getView();
    // A view set before this call is kept with its own size; only the design resolution below is
    // applied to it.
    if (view == nullptr) {
        view = mw::View::create("Marblewick", mw::Size(420, 700));
        director->setView(view);
    }
    // A frame taller than the design (a phone's page) shows more above and below it.
    view->setDesignResolutionSize(480, 800, mw::ResolutionPolicy::FitDesign);
    director->setContentScaleFactor(1.0f);
    director->setAnimationInterval(1.0 / 60);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    setUpView();
    mw::Director::getInstance()->runWithScene(LoadingScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    pauseTheGame();
    forEachGame([](ModeScene& game) { game.keepForLater(); });
    mw::Director::getInstance()->stopAnimation();
    // Read before the pause below, which would otherwise pass for one that was already there and
    // keep the music silent on return.
    _musicPausedBeforeBackground = Services::audio().isBackgroundMusicPaused();
    Services::audio().pauseBackgroundMusic();
    Services::settings().flush();
}

void AppDelegate::applicationWillEnterForeground()
{
    mw::Director::getInstance()->startAnimation();
    if (!_musicPausedBeforeBackground) {
        Services::audio().resumeBackgroundMusic();
    }
}

void AppDelegate::applicationDidLoseFocus()
{
    pauseTheGame();
}

void AppDelegate::pauseTheGame()
{
    forEachGame([](ModeScene& game) { game.pauseForAbsence(); });
}

void AppDelegate::forEachGame(const std::function<void(ModeScene&)>& act)
{
    mw::Scene* scene = mw::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    for (const mw::RefPtr<mw::Node>& child : scene->getChildren()) {
        if (auto* game = dynamic_cast<ModeScene*>(child.get())) {
            act(*game);
        }
    }
}
