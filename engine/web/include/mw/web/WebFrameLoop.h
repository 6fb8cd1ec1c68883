#pragma once

#include <functional>

namespace mw::web {

// The frame loop of a game in the page: the browser calls it on each of its
// animation frames, and it runs as many game steps as real time asks for at
// the given interval (FrameSteps: none, one or, after a late animation
// frame, two), so a display of any refresh rate plays at the game's own
// rate. It stops for good once a step answers false. The browser stops
// animation frames in a hidden tab, so the loop rests there.
class WebFrameLoop {
public:
    using Step = std::function<bool()>;

    // Hands the loop to the browser; does not return (main unwinds, the
    // program stays alive).
    [[noreturn]] static void run(Step step, double intervalSeconds);
};

} // namespace mw::web
