/*
 * Runs an inner action over and over until stopped, handing the rest of a frame's time to the next
 * run.
 */
#include "mw/RepeatForever.h"

#include "ChildActions.h"
#include "mw/Create.h"

namespace mw {

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    if (!action) return nullptr;
    return makeObject<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action)
{
    _inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _innerStarted = false;
}

void RepeatForever::stop()
{
    if (_innerStarted) _inner->stop();
    _innerStarted = false;
    Action::stop();
}

void RepeatForever::step(float dt)
{
    double remaining = dt;
    // An inner action that takes no time completes once per frame, never endlessly.
    for (;;) {
        std::optional<double> left = advanceChild(*this, *_inner, _innerStarted, remaining);
        if (!left) return;
        // The small margin absorbs rounding. An inner action of 0.4 seconds and a dt of 1 leave
        // 0.6, then 0.2, which the third run uses up.
        bool tookNoTime = *left >= remaining - 1e-9;
        remaining = *left;
        if (tookNoTime || remaining <= 0) return;
    }
}

} // namespace mw
