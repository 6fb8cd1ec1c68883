#pragma once

#include "automation/ScriptHost.h"
#include "automation/ScriptParser.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace mw::sdl {
class SdlPlatform;
}

// Scripts run in the benchmark's own process as the headless executable runs
// them: a frame only steps the game (nothing is drawn), and a screenshot draws
// the screen through the platform's off-screen renderer and writes it.
class BenchScriptHost final : public ScriptHost {
public:
    // How a script run ended (the script runner's status) and what it printed.
    struct Run {
        int status = 0;
        std::string out;
    };

    explicit BenchScriptHost(mw::sdl::SdlPlatform& platform) : _platform(platform) {}

    // Runs the commands on the platform with only the run timed: called with
    // the benchmark's timing paused, it leaves it paused.
    static Run runTimed(benchmark::State& state, mw::sdl::SdlPlatform& platform,
                        const std::vector<ScriptCommand>& commands);

    void runFrame(float dt) override;
    bool saveScreenshot(const std::string& path) override;
    bool isStopRequested() const override { return false; }

private:
    mw::sdl::SdlPlatform& _platform;
};
