/*
 * Turns clock readings into a count of fixed-length steps to run, carrying unspent time over to
 * the next reading.
 */
#include "mw/FrameSteps.h"

#include <algorithm>

namespace mw {

namespace {

constexpr double kEarlyShare = 0.25;

} // namespace

FrameSteps::FrameSteps(double intervalSeconds, int mostStepsAFrame)
    : _interval(intervalSeconds),
      _mostOwed(intervalSeconds * mostStepsAFrame)
{
}

int FrameSteps::take(double nowSeconds)
{
    if (!_started) {
        _started = true;
        _last = nowSeconds;
        return 1;
    }
    _owed = std::min(_owed + std::max(nowSeconds - _last, 0.0), _mostOwed);
    _last = std::max(nowSeconds, _last);
    int steps = 0;
    // A step may run up to a quarter interval early, leaving _owed negative, so slightly short
    // frames still get theirs.
    while (_owed + _interval * kEarlyShare >= _interval) {
        _owed -= _interval;
        ++steps;
    }
    return steps;
}

} // namespace mw
