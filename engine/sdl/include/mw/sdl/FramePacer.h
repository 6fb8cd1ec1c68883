#pragma once

#include <ctime>
#include <functional>

namespace mw::sdl {

// Paces frames to real time: wait() sleeps until the next frame is due, one
// interval after the previous one, on the monotonic clock with an absolute
// deadline (no drift, no spinning). When frames fall more than kMaxLateFrames
// behind, the schedule starts again from now instead of rushing to catch up.
// While the game is idle, waitIdle sleeps several frames at once, waking early
// when an event comes, and says how many frames fell due meanwhile.
class FramePacer {
public:
    static constexpr int kMaxLateFrames = 5;

    explicit FramePacer(double intervalSeconds);

    void wait();
    // Waits for an event (waitForEvent(milliseconds) returns when one is
    // there or the time is up) until at most maxFrames intervals after the
    // frame last due. Returns the frames that fell due meanwhile, before the
    // event came: to be run, without input, before the next wait(), which then
    // keeps the schedule.
    int waitIdle(int maxFrames, const std::function<void(int)>& waitForEvent);
    // Starts the schedule again from now (after a pause, say).
    void restart();

private:
    long _intervalNanos;
    timespec _deadline{};
};

} // namespace mw::sdl
