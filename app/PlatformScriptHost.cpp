/*
 * Runs a script's frames on the SDL platform. The pacer doubles as the sign of a window: without
 * one, no events are polled and no frame waits.
 */
#include "app/PlatformScriptHost.h"

#include "app/StopSignals.h"

#include "mw/Director.h"
#include "mw/sdl/SdlPlatform.h"

PlatformScriptHost::PlatformScriptHost(mw::sdl::SdlPlatform& platform) : _platform(platform)
{
    if (!platform.isHeadless()) {
        _pacer = std::make_unique<mw::sdl::FramePacer>(mw::Director::getInstance()->getAnimationInterval());
    }
}

void PlatformScriptHost::runFrame(float dt)
{
    // Events come before the step, so a close request is already recorded when the frame ends.
    if (_pacer) {
        _platform.pollEvents(_events);
    }
    _platform.runFrame(dt);
    if (_pacer) {
        _pacer->wait();
    }
}

bool PlatformScriptHost::isStopRequested() const
{
    return _events.isCloseRequested() || StopSignals::received() != 0;
}

bool PlatformScriptHost::saveScreenshot(const std::string& path)
{
    return _platform.saveScreenshot(path);
}
