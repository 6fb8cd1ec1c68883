/*
 * Paces frames against a deadline on the monotonic clock, moved on by whole intervals so that
 * oversleeping does not add up; both waits share it.
 */
#include "mw/sdl/FramePacer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace mw::sdl {

namespace {

constexpr long kNanosPerSecond = 1'000'000'000L;
constexpr long kNanosPerMillisecond = 1'000'000L;

long long toNanos(const timespec& t)
{
    return static_cast<long long>(t.tv_sec) * kNanosPerSecond + t.tv_nsec;
}

timespec fromNanos(long long nanos)
{
    return timespec{static_cast<time_t>(nanos / kNanosPerSecond), static_cast<long>(nanos % kNanosPerSecond)};
}

timespec now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

} // namespace

FramePacer::FramePacer(double intervalSeconds)
    : _intervalNanos(static_cast<long>(std::llround(intervalSeconds * kNanosPerSecond)))
{
    restart();
}

void FramePacer::restart()
{
    _deadline = now();
}

void FramePacer::wait()
{
    const long long next = toNanos(_deadline) + _intervalNanos;
    // Too far behind, the missed frames are dropped instead of run in a burst.
    if (toNanos(now()) - next > static_cast<long long>(kMaxLateFrames) * _intervalNanos) {
        restart();
        return;
    }
    _deadline = fromNanos(next);
    // The deadline is absolute, so a sleep interrupted by a signal resumes without growing longer.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &_deadline, nullptr) == EINTR) {
    }
}

int FramePacer::waitIdle(int maxFrames, const std::function<void(int)>& waitForEvent)
{
    const long long last = toNanos(_deadline);
    const long long left = last + static_cast<long long>(maxFrames) * _intervalNanos - toNanos(now());
    if (left > 0) {
        // Rounded up, as whole milliseconds cut short would end before the last frame is due.
        waitForEvent(static_cast<int>((left + kNanosPerMillisecond - 1) / kNanosPerMillisecond));
    }
    // At 10 ms intervals, waking 25 ms after the deadline makes 2 frames due (if maxFrames
    // allows); the other 5 ms count towards the next.
    const long long due = std::clamp((toNanos(now()) - last) / _intervalNanos, 0LL, static_cast<long long>(maxFrames));
    _deadline = fromNanos(last + due * _intervalNanos);
    return static_cast<int>(due);
}

} // namespace mw::sdl
