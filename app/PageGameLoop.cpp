#include "app/PageGameLoop.h"

#include "app/WindowGameLoop.h"
#include "mw/Director.h"
#include "mw/web/WebFrameLoop.h"
#include "mw/web/WebPage.h"

void PageGameLoop::run(mw::sdl::SdlPlatform& platform) {
    // Lives as long as the page: main unwinds without destroying it.
    static WindowGameLoop loop(platform, nullptr);
    mw::web::WebPage::setVisibilityListener([](bool hidden) {
        hidden ? loop.enterBackground() : loop.enterForeground();
    });
    mw::web::WebFrameLoop::run([] { return loop.step(); }, mw::Director::getInstance()->getAnimationInterval());
}
