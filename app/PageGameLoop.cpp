#include "app/PageGameLoop.h"

#include "app/WindowGameLoop.h"
#include "automation/SceneDump.h"
#include "mw/Director.h"
#include "mw/web/WebFrameLoop.h"
#include "mw/web/WebPage.h"

#include <emscripten.h>

#include <string>

namespace {

WindowGameLoop* pageLoop = nullptr;

} // namespace

void PageGameLoop::run(mw::sdl::SdlPlatform& platform)
{
    // Lives as long as the page: main unwinds without destroying it.
    static WindowGameLoop loop(platform, nullptr);
    pageLoop = &loop;
    mw::web::WebPage::setVisibilityListener(
        [](bool hidden) { hidden ? loop.enterBackground() : loop.enterForeground(); });
    mw::web::WebFrameLoop::run([] { return loop.step(); }, mw::Director::getInstance()->getAnimationInterval());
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
