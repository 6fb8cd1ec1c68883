#include "mw/RepeatForever.h"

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
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (_inner->getTarget()) _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    double remaining = dt;
    // An inner action that takes no time completes once per frame, never endlessly.
    while (_target) {
        double left = _inner->advance(remaining);
        if (!_target || !_inner->isDone()) return;
        _inner->stop();
        _inner->startWithTarget(_target);
        bool tookNoTime = left >= remaining - 1e-9;
        remaining = left;
        if (tookNoTime || remaining <= 0) return;
    }
}

} // namespace mw
