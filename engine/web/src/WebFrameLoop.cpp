#include "mw/web/WebFrameLoop.h"

#include "mw/FrameSteps.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <utility>

namespace mw::web {

namespace {

// At most two steps an animation frame, so a long pause (a tab put back in
// front) does not race through the frames it missed.
constexpr int kMostStepsAFrame = 2;

struct LoopState {
    WebFrameLoop::Step step;
    std::optional<FrameSteps> steps;
};

LoopState& state()
{
    static LoopState loop;
    return loop;
}

void animationFrame(void*)
{
    LoopState& loop = state();
    for (int owed = loop.steps->take(emscripten_get_now() / 1000.0); owed > 0; --owed) {
        if (!loop.step()) {
            emscripten_cancel_main_loop();
            return;
        }
    }
}

} // namespace

void WebFrameLoop::run(Step step, double intervalSeconds)
{
    LoopState& loop = state();
    loop.step = std::move(step);
    loop.steps.emplace(intervalSeconds, kMostStepsAFrame);
    emscripten_set_main_loop_arg(animationFrame, nullptr, 0, 1);
    std::abort(); // not reached: the call above unwinds main
}

} // namespace mw::web
