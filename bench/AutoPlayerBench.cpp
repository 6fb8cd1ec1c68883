// The automatic player: choosing one shot on the full board of an endless
// game, and playing every puzzle level to its end (won or lost) through the
// script runner's `autoplay`, in this process without drawing.
#include "bench/BenchScriptHost.h"
#include "bench/BenchWorld.h"
#include "bench/EndlessBoard.h"

#include "automation/ScriptParser.h"
#include "game/AutoPlayer.h"
#include "modes/ClassicModeScene.h"

#include "mw/sdl/SdlPlatform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLevelCount = 100;
constexpr int kTokenLevels = 2;
const mw::Size kFrameSize(420, 700);

// The world and the full board are made once, before the loop, so the time covers planShot alone,
// asked about the same board each time.
void BM_AutoPlayerPlanShot(benchmark::State& state)
{
    BenchWorld world;
    ClassicModeScene* game = EndlessBoard::startGame(state, world, 2);
    if (game == nullptr) {
        return;
    }
    EndlessBoard::fill(*game, EndlessBoard::kFullCount);
    for (auto _ : state) {
        // Keeps the compiler from dropping a call whose result is not used.
        benchmark::DoNotOptimize(AutoPlayer::planShot(*game));
    }
}
BENCHMARK(BM_AutoPlayerPlanShot)->Unit(benchmark::kMillisecond);

int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search goes on one character after the start of a match, so overlapping matches count
    // too: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

void BM_AutoPlayerAllLevels(benchmark::State& state)
{
    const int levels = BenchWorld::isTokenRun() ? kTokenLevels : kLevelCount;
    std::string script;
    for (int level = 0; level < levels; ++level) {
        // One dump for each level, so counting a field in the output counts levels.
        script += "scene puzzle " + std::to_string(level) + "\nautoplay\ndump\n";
    }
    const ScriptParser::Result parsed = ScriptParser::parse(script);
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new world for each iteration, built with the clock paused, so no run starts from
        // settings an earlier one left.
        BenchWorld world(kFrameSize);
        if (!world.ok() || !parsed.ok()) {
            state.SkipWithError(world.ok() ? parsed.error.c_str() : world.problem().c_str());
            break;
        }
        // The platform is not null here: a frame size was given and ok() has been checked.
        const BenchScriptHost::Run run = BenchScriptHost::runTimed(state, *world.platform(), parsed.commands);
        const std::string& dumps = run.out;
        if (run.status != 0 || countOf(dumps, "\"scene\":\"PuzzleModeScene\"") != levels) {
            state.SkipWithError("a level did not play in the puzzle mode");
            break;
        }
        // Replaced, not added up, so the counter shows the wins of the last iteration.
        won = countOf(dumps, "\"winLayer\":true");
        state.ResumeTiming();
    }
    state.counters["levels"] = levels;
    state.counters["levels_won"] = won;
}
BENCHMARK(BM_AutoPlayerAllLevels)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
