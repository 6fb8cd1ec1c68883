// A recorded five-minute endless game (18,000 frames) replayed headless by the
// script runner, without drawing and with a screenshot every 600 frames, in
// this process; and the same script run by the real executable, for its wall
// time and peak resident memory. The replay must end on the recorded score.
#include "bench/BenchScriptHost.h"
#include "bench/BenchWorld.h"
#include "bench/ChildProcess.h"
#include "bench/DumpField.h"
#include "bench/EndlessRecording.h"

#include "automation/ScriptParser.h"

#include "mw/sdl/SdlPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

// 5 minutes of 60 seconds at 60 frames each; with a picture every 600 frames, a full replay asks
// for 30 of them.
constexpr unsigned long kFiveMinutes = 5 * 60 * 60;
constexpr unsigned long kScreenshotInterval = 600;
// Headless runs write their screenshots at the executable's default size.
const mw::Size kFrameSize(420, 700);

// A token run is cut to one screenshot interval, 600 frames, which is still long enough for the
// screenshot replay to reach a picture. The counters call this too, so they agree with the length
// that was recorded.
unsigned long recordedFrames()
{
    return BenchWorld::isTokenRun() ? kScreenshotInterval : kFiveMinutes;
}

// The recording, made once for the whole run, and written where
// MW_BENCH_SAVE_RECORDING names (for the window measurements to replay).
const EndlessRecording::Result& recording()
{
    // Made on the first call and shared by the three benchmarks, a failure included. The world
    // needed for recording is local to the lambda, so it is gone before the caller builds one for
    // its replay.
    static const EndlessRecording::Result recorded = [] {
        BenchWorld world(kFrameSize);
        EndlessRecording::Result made = world.ok() ? EndlessRecording::record(recordedFrames())
                                                   : EndlessRecording::Result{"", 0, 0, world.problem()};
        const char* saveAs = std::getenv("MW_BENCH_SAVE_RECORDING");
        // An unset or empty variable writes nothing, and neither does a failed recording, so a
        // file named there is not overwritten with an incomplete game.
        if (made.problem.empty() && saveAs != nullptr && *saveAs != '\0') {
            std::ofstream(saveAs) << made.script;
        }
        return made;
    }();
    return recorded;
}

void replay(benchmark::State& state, bool screenshots)
{
    const EndlessRecording::Result& recorded = recording();
    if (!recorded.problem.empty()) {
        state.SkipWithError(recorded.problem.c_str());
        return;
    }
    std::optional<BenchWorld> world;
    // The dump at the end prints the score that is checked after the replay. This text serves the
    // plain replay as it stands; the screenshot replay rebuilds it in each iteration, because the
    // pictures go into the data folder of that iteration's world.
    std::string script = recorded.script + "dump\n";
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        world.emplace(kFrameSize);
        if (screenshots) {
            script =
                EndlessRecording::withScreenshots(recorded.script, kScreenshotInterval, world->dataDir()) + "dump\n";
        }
        // Parsed while the clock is paused, so the figure covers running the commands and not
        // reading them.
        const ScriptParser::Result parsed = ScriptParser::parse(script);
        if (!world->ok() || !parsed.ok()) {
            state.SkipWithError(world->ok() ? parsed.error.c_str() : world->problem().c_str());
            break;
        }
        const BenchScriptHost::Run run = BenchScriptHost::runTimed(state, *world->platform(), parsed.commands);
        if (run.status != 0 || lastDumpedNumber(run.out, "score") != recorded.finalScore) {
            state.SkipWithError("the replay did not end on the recorded score");
            break;
        }
        state.ResumeTiming();
    }
    // Game time of one replay in seconds. Divided by the time a replay takes, it tells how many
    // times faster than play it runs: 300 s of game replayed in 3 s gives 100.
    const double gameSeconds = static_cast<double>(recordedFrames()) * BenchWorld::kFrame;
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["frames"] = static_cast<double>(recordedFrames());
    state.counters["shots"] = recorded.shots;
    state.counters["score"] = recorded.finalScore;
}

void BM_ReplayEndless(benchmark::State& state)
{
    replay(state, false);
}
BENCHMARK(BM_ReplayEndless)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplayEndlessWithScreenshots(benchmark::State& state)
{
    replay(state, true);
}
BENCHMARK(BM_ReplayEndlessWithScreenshots)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExecutableReplay(benchmark::State& state)
{
    // The recording comes before this function's own world, because the first call builds a world
    // for itself; in this order the two do not exist at once.
    const EndlessRecording::Result& recorded = recording();
    BenchWorld world;
    if (!recorded.problem.empty() || !world.ok()) {
        state.SkipWithError(recorded.problem.empty() ? world.problem().c_str() : recorded.problem.c_str());
        return;
    }
    const std::string script = world.dataDir() + "/endless.script";
    // Written by a temporary stream, which closes the file before the first child is started on
    // it.
    std::ofstream(script) << recorded.script;
    const std::string data = world.dataDir() + "/run";
    for (auto _ : state) {
        const ChildProcess::Outcome run =
            ChildProcess::run(BenchWorld::executable(),
                              {"--script", script, "--data-dir", data, "--seed", std::to_string(BenchWorld::kSeed)});
        if (!run.started || run.exitStatus != 0) {
            state.SkipWithError("the executable did not replay the recorded game");
            break;
        }
        state.SetIterationTime(run.seconds);
        // A plain counter that is assigned anew each time, so the report shows the peak of the
        // last run and not a sum over the iterations.
        state.counters["peak_rss_MB"] = run.peakResidentMB;
    }
}
BENCHMARK(BM_ExecutableReplay)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
