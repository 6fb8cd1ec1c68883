#pragma once

#include <ctime>

namespace mw::sdl {

// Paces frames to real time: wait() sleeps until the next frame is due, one
// interval after the previous one, on the monotonic clock with an absolute
// deadline (no drift, no spinning). When frames fall more than kMaxLateFrames
// behind, the schedule starts again from now instead of rushing to catch up.
class FramePacer {
public:
    static constexpr int kMaxLateFrames = 5;

    explicit FramePacer(double intervalSeconds);

    void wait();
    // Starts the schedule again from now (after a pause, say).
    void restart();

private:
    long _intervalNanos;
    timespec _deadline{};
};

} // namespace mw::sdl
