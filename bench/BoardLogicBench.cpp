// One frame of endless-mode board logic: the typical frame with a shot in
// flight over boards of 10 to 165 bubbles, and the worst frame of a shot's
// life on the full board (contact, snap, group search, burst, drop check).
#include "bench/BenchWorld.h"
#include "bench/EndlessBoard.h"

#include "modes/ClassicModeScene.h"

#include "mw/Director.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kDifficulty = 1;
// Frames that let the bursts and drops of a worst-case shot play out.
constexpr int kSettleFrames = 120;
constexpr int kWorstCaseBurst = 16;
constexpr int kWorstCaseDrop = 50;

void BM_BoardLogicFrame(benchmark::State& state)
{
    BenchWorld world;
    ClassicModeScene* game = EndlessBoard::startGame(state, world, kDifficulty);
    if (game == nullptr) {
        return;
    }
    EndlessBoard::fill(*game, static_cast<int>(state.range(0)));
    Bubble* shot = EndlessBoard::launchLow(*game, 2);
    auto* director = mw::Director::getInstance();
    for (auto _ : state) {
        EndlessBoard::holdInPlace(*game);
        EndlessBoard::rewindLowShot(*shot);
        director->mainLoop(BenchWorld::kFrame);
    }
    state.counters["bubbles"] = static_cast<double>(game->boardBubbles.size());
    state.counters["shots_flying"] = static_cast<double>(game->flyingBubbles.size());
}
BENCHMARK(BM_BoardLogicFrame)->Arg(10)->Arg(50)->Arg(100)->Arg(165)->Unit(benchmark::kMicrosecond);

// Lets the last shot's bursts and drops finish with play held, then lays the
// worst-case board out afresh, with the score and the streak as at the start.
int prepareWorstCase(ClassicModeScene& game)
{
    game.started = false;
    BenchWorld::step(kSettleFrames);
    const int kind = EndlessBoard::fillWorstCase(game);
    game.score = 0;
    game.shownScore = 0;
    game.comboCount = 0;
    game.started = true;
    EndlessBoard::launchUnderBand(game, kind);
    return kind;
}

void BM_BoardLogicWorstFrame(benchmark::State& state)
{
    BenchWorld world;
    ClassicModeScene* game = EndlessBoard::startGame(state, world, kDifficulty);
    if (game == nullptr) {
        return;
    }
    auto* director = mw::Director::getInstance();
    const int expectedLeft = EndlessBoard::kFullCount - kWorstCaseBurst - kWorstCaseDrop;
    for (auto _ : state) {
        prepareWorstCase(*game);
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(BenchWorld::kFrame);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (static_cast<int>(game->boardBubbles.size()) != expectedLeft) {
            state.SkipWithError("the worst-case shot did not burst and drop the bubbles laid out for it");
            break;
        }
    }
    state.counters["burst"] = kWorstCaseBurst + 1;
    state.counters["dropped"] = kWorstCaseDrop;
}
BENCHMARK(BM_BoardLogicWorstFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
