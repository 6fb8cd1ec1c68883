/*
 * Turns elapsed time into a progress up to 1 for update, and returns the time left over past the
 * end.
 */
#include "mw/ActionInterval.h"

#include <algorithm>

namespace mw {

namespace {
// Float rounding of frame times must not cost a frame.
constexpr double kTimeTolerance = 1e-6;
} // namespace

bool ActionInterval::initWithDuration(float duration)
{
    _duration = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _done = false;
}

double ActionInterval::advance(double dt)
{
    if (_done) return dt;
    _elapsed += dt;
    if (_elapsed + kTimeTolerance >= _duration) {
        _done = true;
        update(1.0f);
        return std::max(0.0, _elapsed - _duration);
    }
    // A zero duration has already finished in the branch above, so this never divides by zero for
    // a non-negative dt.
    update(static_cast<float>(_elapsed / _duration));
    return 0;
}

} // namespace mw
