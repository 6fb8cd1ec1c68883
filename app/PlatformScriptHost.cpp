#include "app/PlatformScriptHost.h"

#include "app/StopSignals.h"

#include "mw/Director.h"
#include "mw/sdl/SdlPlatform.h"

PlatformScriptHost::PlatformScriptHost(mw::sdl::SdlPlatform& platform) : platform_(platform) {
    if (!platform.isHeadless()) {
        pacer_ = std::make_unique<mw::sdl::FramePacer>(mw::Director::getInstance()->getAnimationInterval());
    }
}

void PlatformScriptHost::runFrame(float dt) {
    if (pacer_) {
        platform_.pollEvents(events_);
    }
    platform_.runFrame(dt);
    if (pacer_) {
        pacer_->wait();
    }
}

bool PlatformScriptHost::isStopRequested() const { return events_.isCloseRequested() || StopSignals::received() != 0; }

bool PlatformScriptHost::saveScreenshot(const std::string& path) { return platform_.saveScreenshot(path); }
