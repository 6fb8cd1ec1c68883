#include "app/PageGameLoop.h"

#include "app/WindowGameLoop.h"
#include "automation/SceneDump.h"
#include "mw/Director.h"
#include "mw/web/WebFrameLoop.h"
#include "mw/web/WebPage.h"
#include "shell/Services.h"

#include <emscripten.h>

#include <string>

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

// One frame, and the settings it wrote committed before the next (the store
// sends each commit on to the lasting storage, main.cpp): a page may be closed
// at any moment, with no later chance to store them. Nothing to commit costs
// nothing.
bool stepAndStore()
{
    const bool going = pageLoop->step();
    Services::settings().flush();
    return going;
}

} // namespace

void PageGameLoop::run(mw::sdl::SdlPlatform& platform)
{
    // Lives as long as the page: main unwinds without destroying it.
    static WindowGameLoop loop(platform, nullptr);
    pageLoop = &loop;
    mw::web::WebPage::setVisibilityListener(changeVisibility);
    mw::web::WebPage::setLeaveListener(storeSettings);
    mw::web::WebFrameLoop::run(stepAndStore, mw::Director::getInstance()->getAnimationInterval());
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
