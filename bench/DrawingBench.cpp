// Drawing one full game frame (background, board, launcher, mascot, aiming
// guide, HUD and a shot in flight) into the off-screen surface of SDL's
// software renderer, at the window's default size, at the design size and at
// twice it, over boards of 10 to 165 bubbles; and drawing only the damage of a
// frame as the window does, when a shot flies over a still board and when the
// board comes one pixel lower. Beside the times, the pixels painted for each
// pixel of the picture repainted (more than one where pictures overlap).
#include "bench/BenchWorld.h"
#include "bench/EndlessBoard.h"

#include "game/Bubble.h"
#include "modes/ClassicModeScene.h"

#include "mw/Director.h"
#include "mw/sdl/SdlPlatform.h"
#include "mw/sdl/SdlRenderDevice.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kDifficulty = 1;
// A touch held above the launcher, so the aiming guide shows.
constexpr float kAimX = 150;
constexpr float kAimY = 520;
constexpr int kAimFrames = 3;

// A game mid-play on a board of `bubbles`, the guide showing; null (and the
// benchmark stopped) when it cannot be set up.
ClassicModeScene* setUpFrame(benchmark::State& state, const BenchWorld& world, int bubbles)
{
    ClassicModeScene* game = EndlessBoard::startGame(state, world, kDifficulty);
    if (game == nullptr) {
        return nullptr;
    }
    EndlessBoard::fill(*game, bubbles);
    EndlessBoard::launchLow(*game, 2);
    auto* director = mw::Director::getInstance();
    director->dispatchTouchBegan(kAimX, kAimY);
    BenchWorld::step(kAimFrames);
    if (!game->shooter().showGuide) {
        state.SkipWithError("the aiming guide did not show");
        return nullptr;
    }
    // The frames run may have brought a new row in: the board is laid out again.
    EndlessBoard::fill(*game, bubbles);
    return game;
}

void BM_DrawGameFrame(benchmark::State& state)
{
    const mw::Size size(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    BenchWorld world(size);
    ClassicModeScene* game = setUpFrame(state, world, static_cast<int>(state.range(2)));
    if (game == nullptr) {
        return;
    }
    auto* director = mw::Director::getInstance();
    const mw::sdl::SdlRenderDevice::Statistics before = world.platform()->renderDevice().statistics();
    for (auto _ : state) {
        director->drawScene();
    }
    const mw::sdl::SdlRenderDevice::Statistics& after = world.platform()->renderDevice().statistics();
    state.counters["bubbles"] = static_cast<double>(game->boardBubbles().size());
    state.counters["painted_per_pixel"] = static_cast<double>(after.paintedPixels - before.paintedPixels) /
                                          static_cast<double>(after.repaintedPixels - before.repaintedPixels);
}
BENCHMARK(BM_DrawGameFrame)
    ->Args({420, 700, 165})
    ->Args({480, 800, 10})
    ->Args({480, 800, 50})
    ->Args({480, 800, 100})
    ->Args({480, 800, 165})
    ->Args({960, 1600, 165})
    ->Unit(benchmark::kMillisecond);

// One frame of the full board at 420 x 700 drawn as the window draws it,
// repainting only what changed since the frame before: the shot one frame's
// flight further (alternately forward and back, so every frame moves it), or
// the board one output pixel lower (alternately lower and back).
void BM_DrawDamagedFrame(benchmark::State& state)
{
    constexpr float kShotStep = 25;
    const bool descent = state.range(0) == 1;
    BenchWorld world(mw::Size(420, 700));
    ClassicModeScene* game = setUpFrame(state, world, EndlessBoard::kFullCount);
    if (game == nullptr) {
        return;
    }
    Bubble* shot = game->flyingBubbles().empty() ? nullptr : game->flyingBubbles().front().get();
    if (shot == nullptr) {
        state.SkipWithError("no shot in flight");
        return;
    }
    auto* director = mw::Director::getInstance();
    mw::sdl::SdlRenderDevice& device = world.platform()->renderDevice();
    device.setSkipUnchangedFrames(true);
    device.setRedrawDamageOnly(true);
    for (int i = 0; i < 3; ++i) {
        director->drawScene(); // the whole frame, then its copies made at the drawn size
    }
    mw::Node& moving = descent ? *game->boardNode() : static_cast<mw::Node&>(*shot);
    const mw::Vec2 start = moving.getPosition();
    const mw::Vec2 step = descent ? mw::Vec2(0, -800.0f / 700) : mw::Vec2(kShotStep * 0.6f, kShotStep * 0.8f);
    const mw::sdl::SdlRenderDevice::Statistics before = device.statistics();
    bool away = false;
    for (auto _ : state) {
        away = !away;
        moving.setPosition(away ? start + step : start);
        director->drawScene();
    }
    const mw::sdl::SdlRenderDevice::Statistics& after = device.statistics();
    const double frames = static_cast<double>(after.frames - before.frames);
    if (frames < static_cast<double>(state.iterations())) {
        state.SkipWithError("a frame that moved something was not drawn");
        return;
    }
    const auto repainted = static_cast<double>(after.repaintedPixels - before.repaintedPixels);
    state.counters["repainted_share"] = repainted / frames / (420.0 * 700.0);
    state.counters["painted_per_pixel"] = static_cast<double>(after.paintedPixels - before.paintedPixels) / repainted;
    state.counters["whole_frames"] = static_cast<double>(after.wholeFrames - before.wholeFrames) / frames;
}
BENCHMARK(BM_DrawDamagedFrame)->ArgName("descent")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same frame drawn in a real 480 x 800 window and presented (every frame
// drawn afresh, none skipped), with the CPU time of the whole process, through
// the renderer the window picks (under Xvfb, with no GPU, SDL's software
// renderer). Listed only with a display.
void BM_DrawGameFrameWindow(benchmark::State& state)
{
    BenchWorld world(mw::Size(480, 800), BenchWorld::Drawing::Window);
    if (setUpFrame(state, world, EndlessBoard::kFullCount) == nullptr) {
        return;
    }
    auto* director = mw::Director::getInstance();
    mw::sdl::SdlRenderDevice& device = world.platform()->renderDevice();
    for (auto _ : state) {
        device.invalidate();
        director->drawScene();
        device.present();
    }
}

const bool windowListed = [] {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
        benchmark::RegisterBenchmark("BM_DrawGameFrameWindow", BM_DrawGameFrameWindow)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MeasureProcessCPUTime();
    }
    return true;
}();

} // namespace
