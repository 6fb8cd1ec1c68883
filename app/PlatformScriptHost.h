#pragma once

#include "automation/ScriptHost.h"
#include "mw/sdl/DirectorEventSink.h"
#include "mw/sdl/FramePacer.h"

#include <memory>

namespace mw::sdl {
class SdlPlatform;
}

// Scripts run on the SDL platform: headless, a frame only steps the game; in a
// window it is drawn, shown and paced to real time, and the window's own
// events are heeded only for closing, minimising and restoring (the script
// supplies the input).
class PlatformScriptHost final : public ScriptHost {
public:
    explicit PlatformScriptHost(mw::sdl::SdlPlatform& platform);

    void runFrame(float dt) override;
    bool saveScreenshot(const std::string& path) override;
    // The window closed, Ctrl+Q, or a stop signal.
    bool isStopRequested() const override;

private:
    // The window's events without its input.
    class WindowOnly final : public mw::sdl::DirectorEventSink {
    public:
        void onTouch(TouchPhase, const mw::Vec2&) override {}
        void onKey(mw::KeyCode, bool) override {}
    };

    mw::sdl::SdlPlatform& _platform;
    WindowOnly _events;
    std::unique_ptr<mw::sdl::FramePacer> _pacer;
};
