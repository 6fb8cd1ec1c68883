#include "mw/web/WebFrameLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace mw::web {

namespace {

struct LoopState {
    WebFrameLoop::Step step;
    double intervalMs = 0;
    double lastMs = 0;
    double owedMs = 0;
    unsigned long steps = 0;
};

LoopState& state()
{
    static LoopState loop;
    return loop;
}

// At most two steps an animation frame, so a long pause (a tab put back in
// front) does not race through the frames it missed.
constexpr int kMostStepsAFrame = 2;

void animationFrame(void*)
{
    LoopState& loop = state();
    const double now = emscripten_get_now();
    loop.owedMs = std::min(loop.owedMs + (now - loop.lastMs), kMostStepsAFrame * loop.intervalMs);
    loop.lastMs = now;
    // A frame a little early (the display's clock drifts from the game's)
    // still counts: a 60 Hz display runs one step on each of its frames.
    const double slack = loop.intervalMs * 0.25;
    while (loop.owedMs + slack >= loop.intervalMs) {
        loop.owedMs -= loop.intervalMs;
        if (!loop.step()) {
            emscripten_cancel_main_loop();
            return;
        }
        ++loop.steps;
    }
}

} // namespace

void WebFrameLoop::run(Step step, double intervalSeconds)
{
    LoopState& loop = state();
    loop.step = std::move(step);
    loop.intervalMs = intervalSeconds * 1000.0;
    loop.lastMs = emscripten_get_now();
    loop.owedMs = loop.intervalMs;
    emscripten_set_main_loop_arg(animationFrame, nullptr, 0, 1);
    std::abort(); // not reached: the call above unwinds main
}

unsigned long WebFrameLoop::stepsRun()
{
    return state().steps;
}

} // namespace mw::web
