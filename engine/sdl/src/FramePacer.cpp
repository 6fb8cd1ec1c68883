/*
 * Holds a loop to a steady interval by sleeping until absolute deadlines on the monotonic clock,
 * each one interval after the last, so the time a frame's work takes does not add to its length.
 */
#include "mw/sdl/FramePacer.h"

#include <cerrno>
#include <cmath>

namespace mw::sdl {

namespace {

constexpr long kNanosPerSecond = 1'000'000'000L;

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
    // Too far behind, the schedule starts again from now without sleeping, rather than rushing
    // through every missed frame.
    if (toNanos(now()) - next > static_cast<long long>(kMaxLateFrames) * _intervalNanos) {
        restart();
        return;
    }
    _deadline = fromNanos(next);
    // The deadline is absolute, so a sleep cut short by a signal is repeated without growing
    // longer.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &_deadline, nullptr) == EINTR) {
    }
}

} // namespace mw::sdl
