#include "app/PageGameLoop.h"

#include "app/WindowGameLoop.h"
#include "automation/SceneDump.h"
#include "automation/ScriptPlayer.h"
#include "game/GameScene.h"
#include "mw/Application.h"
#include "mw/Director.h"
#include "mw/web/WebFrameLoop.h"
#include "mw/web/WebPage.h"
#include "shell/Services.h"
#include "title/TitleScene.h"

#include <emscripten.h>

#include <string>
#include <utility>

namespace {

WindowGameLoop* pageLoop = nullptr;

// The settings written so far, committed and on their way to the page's
// lasting storage.
void storeSettings()
{
    Services::settings().flush();
    mw::web::WebPage::persistWritableFolder();
}

void changeVisibility(bool hidden)
{
    if (hidden) {
        pageLoop->enterBackground();
        storeSettings();
    } else {
        pageLoop->enterForeground();
    }
}

// The running scene's layer of the given type, or null.
template <class LayerType>
const LayerType* runningLayer()
{
    mw::Scene* scene = mw::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (const mw::RefPtr<mw::Node>& child : scene->getChildren()) {
        if (const auto* layer = dynamic_cast<const LayerType*>(child.get())) {
            return layer;
        }
    }
    return nullptr;
}

// Whether the running scene is a game being played (not paused, not over).
bool gameInPlay()
{
    const GameScene* game = runningLayer<GameScene>();
    return game != nullptr && game->play().started && !game->play().paused && !game->play().gameOver;
}

// Once the title shows, the files only the later scenes use are fetched: not
// before, so that the title's own files have the network to themselves.
void fetchLaterFilesOnTheTitle()
{
    static bool asked = false;
    if (!asked && runningLayer<TitleScene>() != nullptr && !mw::Director::getInstance()->isTransitionRunning()) {
        asked = true;
        mw::web::WebPage::fetchLaterFiles();
    }
}

// The screen stays on while a game is played.
void keepScreenOnInPlay()
{
    static bool kept = false;
    const bool inPlay = gameInPlay();
    if (inPlay != kept) {
        kept = inPlay;
        mw::web::WebPage::keepScreenOn(inPlay);
    }
}

PageGameLoop::Launch pageLaunch;

// The first animation frame launches the game, apart from main's start (the
// page answers between the two, and neither is one long task); then each
// runs one frame, the settings it wrote committed before the next (the store sends
// each commit on to the lasting storage, main.cpp): a page may be closed at
// any moment, with no later chance to store them, and nothing to commit costs
// nothing. Then the screen is kept on or let go as the game asks, and the
// later files asked for once the title shows.
bool pageStep()
{
    static bool launched = false;
    if (!std::exchange(launched, true)) {
        return pageLaunch();
    }
    const bool going = pageLoop->step();
    Services::settings().flush();
    keepScreenOnInPlay();
    fetchLaterFilesOnTheTitle();
    return going;
}

} // namespace

void PageGameLoop::run(mw::sdl::SdlPlatform& platform, Launch launch)
{
    pageLaunch = std::move(launch);
    // Lives as long as the page: main unwinds without destroying it.
    static WindowGameLoop loop(platform, nullptr);
    pageLoop = &loop;
    mw::web::WebPage::setVisibilityListener(changeVisibility);
    mw::web::WebPage::setLeaveListener(storeSettings);
    mw::web::WebFrameLoop::run(pageStep, mw::Director::getInstance()->getAnimationInterval());
}

// The page covered the game (the card over a phone held sideways): a game in
// play pauses, as when the window loses the focus.
extern "C" EMSCRIPTEN_KEEPALIVE void marblewick_page_covered()
{
    if (mw::Application* application = mw::Application::getInstance()) {
        application->applicationDidLoseFocus();
    }
}

// The running scene's dump (as a script's `dump` prints it, without the
// sounds and host calls, which the page leaves to the game), for the page's
// tests: Module.ccall("marblewick_dump", "string").
extern "C" EMSCRIPTEN_KEEPALIVE const char* marblewick_dump()
{
    static std::string text;
    SceneDump::Common common;
    common.frame = pageLoop != nullptr ? pageLoop->frames() : 0;
    text = SceneDump::write(common);
    return text.c_str();
}

// The game's automatic player takes its next touch now, when it has one: a
// touch down and up where it aims (or on the reserve when it swaps first),
// queued for the next frame as the player's own touches are, so the daily
// recorder writes them down like any. The page's tests play a game through
// it, once a frame, without a round trip between its choice and its touch.
// Module.ccall("marblewick_autoplay_touch", "number"): 1 when it touched.
extern "C" EMSCRIPTEN_KEEPALIVE int marblewick_autoplay_touch()
{
    const std::optional<ScriptPlayer::PlannedTouch> touch = ScriptPlayer::plannedTouch();
    if (!touch) {
        return 0;
    }
    mw::Director* director = mw::Director::getInstance();
    director->dispatchTouchBegan(touch->at.x, touch->at.y);
    director->dispatchTouchEnded(touch->at.x, touch->at.y);
    return 1;
}
