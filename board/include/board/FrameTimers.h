#pragma once

#include "board/FrameTimer.h"

#include <functional>
#include <vector>

// The game's delayed work in the order it was started, each a FrameTimer and
// what it does when it runs out, stepped once a frame after the frame's play
// as the engine steps its actions: work started while the timers step waits
// for the next frame, and work that holds with play (the game's own delays,
// not the start sequence) stands still while the game is held (a panel in
// front).
class FrameTimers {
public:
    using Work = std::function<void()>;

    explicit FrameTimers(float frameSeconds = FrameTimer::kFrameSeconds) : _frameSeconds(frameSeconds) {}

    // `work` runs `seconds` from now (counted from this frame).
    void after(float seconds, Work work, bool holdsWithPlay = true);
    void setHeld(bool held) { _held = held; }
    bool held() const { return _held; }
    bool empty() const { return _entries.empty(); }
    std::size_t count() const { return _entries.size(); }
    // One frame: every timer started before it that does not hold steps, and
    // the work of those that run out runs, in the order they were started.
    void step();

private:
    struct Entry {
        FrameTimer timer;
        Work work;
        bool holdsWithPlay = true;
    };

    float _frameSeconds;
    bool _held = false;
    std::vector<Entry> _entries;
};
