// The real executable, headless with the build's assets: launch to its first
// frame, and launch to the title scene on screen after the loading scene's
// hold and fade (frames run at once headless, so what is measured is the time
// beyond the 1.0 s of game time the start-up asks for), each up to the dump
// that frame prints. Each run writes its settings in a folder of its own.
#include "bench/BenchWorld.h"
#include "bench/ChildProcess.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

// The hold and fade of the loading scene: 0.5 s each, 60 frames.
constexpr int kFramesToTitle = 60;

void launchUntil(benchmark::State& state, int frames)
{
    BenchWorld world;
    if (!world.ok()) {
        state.SkipWithError(world.problem().c_str());
        return;
    }
    const std::string script = world.dataDir() + "/launch.script";
    std::ofstream(script) << "scene loading\nframes " << frames << "\ndump\nquit\n";
    const std::string data = world.dataDir() + "/run";
    for (auto _ : state) {
        const ChildProcess::Outcome run =
            ChildProcess::run(BenchWorld::executable(), {"--script", script, "--data-dir", data, "--seed", "1"});
        if (!run.started || run.exitStatus != 0 || run.firstLineSeconds == 0) {
            state.SkipWithError("the executable did not run the launch script to its end");
            break;
        }
        state.SetIterationTime(run.firstLineSeconds);
        state.counters["peak_rss_MB"] = run.peakResidentMB;
    }
}

void BM_LaunchToFirstFrame(benchmark::State& state)
{
    launchUntil(state, 1);
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaunchToTitle(benchmark::State& state)
{
    launchUntil(state, kFramesToTitle);
}
BENCHMARK(BM_LaunchToTitle)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
