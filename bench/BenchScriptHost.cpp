/*
 * Lets a benchmark run script commands on a platform with the clock running only while the runner
 * works, not while it is built or its output copied.
 */
#include "bench/BenchScriptHost.h"

#include "automation/ScriptRunner.h"

#include "mw/sdl/SdlPlatform.h"

#include <sstream>

void BenchScriptHost::runFrame(float dt)
{
    _platform.runFrame(dt);
}

bool BenchScriptHost::saveScreenshot(const std::string& path)
{
    return _platform.saveScreenshot(path);
}

BenchScriptHost::Run BenchScriptHost::runTimed(benchmark::State& state, mw::sdl::SdlPlatform& platform,
                                               const std::vector<ScriptCommand>& commands)
{
    BenchScriptHost host(platform);
    std::ostringstream out;
    // Without a sound recorder the dumps get no sound names.
    ScriptRunner runner(host, out, nullptr);
    state.ResumeTiming();
    const int status = runner.run(commands);
    state.PauseTiming();
    return {status, out.str()};
}
