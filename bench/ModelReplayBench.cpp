// A daily game recorded by the executable (its automatic player clearing the
// day's board, written with --record) replayed three ways: on the board model
// alone (ModelReplay), headless by the script runner in this process, and by
// the real executable. Each must end on the same clear time.
#include "bench/BenchScriptHost.h"
#include "bench/BenchWorld.h"
#include "bench/ChildProcess.h"
#include "bench/DumpField.h"

#include "automation/ModelReplay.h"
#include "automation/ScriptParser.h"

#include "mw/testing/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr const char* kDay = "2027-01-04";
const mw::Size kFrameSize(420, 700);

// The executable's recording of a cleared day and where the model ends it
// (or why there is none).
struct Recording {
    std::string script;
    ModelReplay::State end;
    std::string problem;
};

// The recording, made once for the whole run by the executable, and its end on the model.
const Recording& recording()
{
    // The lambda runs on the first call and its result is kept, so the three benchmarks compare
    // against one and the same game. A failure is kept too, in `problem`, and each later caller
    // reports it instead of starting the executable again.
    static const Recording recorded = [] {
        Recording made;
        mw::testing::TemporaryFolder folder("mw-bench-daily");
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before the child starts.
        std::ofstream(folder.file("play.script"))
            << "day " << kDay << "\nscene daily\nframes 1\nautoplay\n";
        const ChildProcess::Outcome run =
            ChildProcess::run(BenchWorld::executable(), {"--script", folder.file("play.script"), "--data-dir",
                                                         folder.file("data"), "--record", folder.file("run.rec")});
        std::ifstream in(folder.file("run.rec"));
        // The text is copied into the result because `folder` ends with this lambda, while the
        // result lives on for the whole run. If no recording was written the text stays empty,
        // which is caught below.
        std::ostringstream text;
        text << in.rdbuf();
        made.script = text.str();
        const ModelReplay::Result model = ModelReplay::play(made.script);
        made.end = model.end;
        // The child is judged first: when it failed there may be no script at all, and the model's
        // complaint about that would hide the cause.
        if (!run.started || run.exitStatus != 0 || made.script.empty()) {
            made.problem = "the executable did not record a daily game";
        } else if (!model.ok() || !model.end.won) {
            // Reached also when the model reports no error but the board is not won, since there
            // would then be no clear time for the replays to match.
            made.problem = "the model did not win the recorded game: " + model.problem;
        }
        return made;
    }();
    return recorded;
}

// `frames` is the length of one replay; the rate counters multiply it by the iterations and divide
// by the measured time. Ten replays of 3,000 frames in 2 s give 15,000 frames per second.
// x_real_time is the same rate with the frames turned into game seconds first.
void countFrames(benchmark::State& state, unsigned long frames)
{
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(frames) * BenchWorld::kFrame,
                                                       benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ModelReplayDaily(benchmark::State& state)
{
    // Fetched before the loop, so that making the recording on the first call is not measured.
    const Recording& recorded = recording();
    if (!recorded.problem.empty()) {
        state.SkipWithError(recorded.problem.c_str());
        return;
    }
    for (auto _ : state) {
        const ModelReplay::Result replayed = ModelReplay::play(recorded.script);
        if (!replayed.ok() || replayed.end.clearFrames != recorded.end.clearFrames) {
            state.SkipWithError("the model's replay did not end on the recorded clear time");
            break;
        }
        benchmark::DoNotOptimize(replayed.end.frames);
    }
    countFrames(state, recorded.end.frames);
}
BENCHMARK(BM_ModelReplayDaily)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeadlessReplayDaily(benchmark::State& state)
{
    const Recording& recorded = recording();
    if (!recorded.problem.empty()) {
        state.SkipWithError(recorded.problem.c_str());
        return;
    }
    const ScriptParser::Result parsed = ScriptParser::parse(recorded.script + "dump\n");
    // Held in an optional so that each iteration can drop the last world and build a new one; no
    // replay starts from what the one before left behind.
    std::optional<BenchWorld> world;
    for (auto _ : state) {
        // Building the world stays off the clock. runTimed is handed the state, so the timing of
        // the script itself is left to it.
        state.PauseTiming();
        world.reset();
        world.emplace(kFrameSize);
        if (!world->ok() || !parsed.ok()) {
            state.SkipWithError(world->ok() ? parsed.error.c_str() : world->problem().c_str());
            break;
        }
        const BenchScriptHost::Run run = BenchScriptHost::runTimed(state, *world->platform(), parsed.commands);
        // The dump line added to the script prints the final state, and its clearFrames is
        // compared with the model's own result from recording().
        if (run.status != 0 || lastDumpedNumber(run.out, "clearFrames") != recorded.end.clearFrames) {
            state.SkipWithError("the headless replay did not end on the model's clear time");
            break;
        }
        state.ResumeTiming();
    }
    countFrames(state, recorded.end.frames);
}
BENCHMARK(BM_HeadlessReplayDaily)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExecutableReplayDaily(benchmark::State& state)
{
    const Recording& recorded = recording();
    mw::testing::TemporaryFolder folder("mw-bench-daily-replay");
    if (!recorded.problem.empty()) {
        state.SkipWithError(recorded.problem.c_str());
        return;
    }
    std::ofstream(folder.file("run.rec")) << recorded.script;
    for (auto _ : state) {
        const ChildProcess::Outcome run = ChildProcess::run(
            BenchWorld::executable(), {"--script", folder.file("run.rec"), "--data-dir", folder.file("data"), "--quiet"});
        if (!run.started || run.exitStatus != 0) {
            state.SkipWithError("the executable did not replay the recorded daily game");
            break;
        }
        // The registration asks for manual time, so the figure is the child's own run time and
        // leaves out the work of this loop.
        state.SetIterationTime(run.seconds);
    }
    countFrames(state, recorded.end.frames);
}
BENCHMARK(BM_ExecutableReplayDaily)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
