#pragma once

#include "automation/ScriptHost.h"

namespace mw::sdl {
class SdlPlatform;
}

// Scripts run in the benchmark's own process as the headless executable runs
// them: a frame only steps the game (nothing is drawn), and a screenshot draws
// the screen through the platform's off-screen renderer and writes it.
class BenchScriptHost final : public ScriptHost {
public:
    explicit BenchScriptHost(mw::sdl::SdlPlatform& platform) : _platform(platform) {}

    void runFrame(float dt) override;
    bool saveScreenshot(const std::string& path) override;
    bool isStopRequested() const override { return false; }

private:
    mw::sdl::SdlPlatform& _platform;
};
