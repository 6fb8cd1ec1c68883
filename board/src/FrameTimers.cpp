/*
 * Runs delayed work once its countdown ends, then discards the entry. While held, entries marked
 * holdsWithPlay keep their remaining frames.
 */
#include "board/FrameTimers.h"

#include <utility>

void FrameTimers::after(float seconds, Work work, bool holdsWithPlay)
{
    _entries.push_back({FrameTimer(seconds, _frameSeconds), std::move(work), holdsWithPlay});
}

void FrameTimers::step()
{
    // Timers started by the work below get their first tick in the next step.
    const std::size_t started = _entries.size();
    for (std::size_t i = 0; i < started; ++i) {
        if (_held && _entries[i].holdsWithPlay) {
            continue;
        }
        if (_entries[i].timer.tick()) {
            // The work may start more timers, which moves the entries.
            Work work = std::move(_entries[i].work);
            work();
        }
    }
    std::erase_if(_entries, [](const Entry& entry) { return !entry.timer.running(); });
}
