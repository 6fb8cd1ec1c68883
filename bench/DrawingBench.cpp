// Drawing one full game frame (background, board, launcher, mascot, aiming
// guide, HUD and a shot in flight) into the off-screen surface of SDL's
// software renderer, at the design size and at twice it, over boards of 10
// to 165 bubbles.
#include "bench/BenchWorld.h"
#include "bench/EndlessBoard.h"

#include "modes/ClassicModeScene.h"

#include "mw/Director.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kDifficulty = 1;
// A touch held above the launcher, so the aiming guide shows.
constexpr float kAimX = 150;
constexpr float kAimY = 520;
constexpr int kAimFrames = 3;

void BM_DrawGameFrame(benchmark::State& state)
{
    const mw::Size size(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    BenchWorld world(size);
    ClassicModeScene* game = world.ok() ? EndlessBoard::startGame(kDifficulty) : nullptr;
    if (game == nullptr) {
        state.SkipWithError(world.ok() ? "the endless game did not start" : world.problem().c_str());
        return;
    }
    const int bubbles = static_cast<int>(state.range(2));
    EndlessBoard::fill(*game, bubbles);
    EndlessBoard::launchLow(*game, 2);
    auto* director = mw::Director::getInstance();
    director->dispatchTouchBegan(kAimX, kAimY);
    BenchWorld::step(kAimFrames);
    if (!game->showGuide) {
        state.SkipWithError("the aiming guide did not show");
        return;
    }
    // The frames run may have brought a new row in: the board is laid out again.
    EndlessBoard::fill(*game, bubbles);
    for (auto _ : state) {
        director->drawScene();
    }
    state.counters["bubbles"] = static_cast<double>(game->boardBubbles.size());
}
BENCHMARK(BM_DrawGameFrame)
    ->Args({480, 800, 10})
    ->Args({480, 800, 50})
    ->Args({480, 800, 100})
    ->Args({480, 800, 165})
    ->Args({960, 1600, 165})
    ->Unit(benchmark::kMillisecond);

} // namespace
