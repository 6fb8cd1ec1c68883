#pragma once

namespace mw {

// The fixed-length game steps owed to the frames of an outside clock (a
// browser's animation frames): real time is counted up and paid out in whole
// steps, so a display of any refresh rate plays at the game's own rate (none,
// one or two steps a frame). A frame up to a quarter of a step early still
// gets its step, so a display at the game's rate whose frames come a little
// early or late gets exactly one step each frame. After a long gap (a tab
// put back in front) at most `mostStepsAFrame` are owed: missed time is
// dropped, not raced through.
class FrameSteps {
public:
    FrameSteps(double intervalSeconds, int mostStepsAFrame);

    // The steps owed to a frame shown at `nowSeconds`; the first frame gets
    // one and starts the clock. A time before the last frame's owes nothing.
    int take(double nowSeconds);

private:
    double _interval;
    double _mostOwed;
    bool _started = false;
    double _last = 0;
    double _owed = 0;
};

} // namespace mw
