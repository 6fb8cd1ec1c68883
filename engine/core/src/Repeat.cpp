/*
 * Runs an inner action a set number of times, passing the time left over from one run to the next.
 */
#include "mw/Repeat.h"

#include "ChildActions.h"
#include "mw/Create.h"

namespace mw {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!action) return nullptr;
    return makeObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    _inner = action;
    _times = times;
    _duration = action->getDuration() * static_cast<float>(times);
    return true;
}

void Repeat::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _completed = 0;
    _innerStarted = false;
    _done = false;
}

void Repeat::stop()
{
    if (_innerStarted) _inner->stop();
    _innerStarted = false;
    FiniteTimeAction::stop();
}

double Repeat::advance(double dt)
{
    double remaining = dt;
    // With an inner action of 1 second, 3 times and a first dt of 2.5, two runs finish and the
    // third gets 0.5. With 0 times, the action is done at once and returns all of dt.
    while (_completed < _times) {
        std::optional<double> left = advanceChild(*this, *_inner, _innerStarted, remaining);
        if (!left) return 0;
        ++_completed;
        remaining = *left;
    }
    _done = true;
    return remaining;
}

} // namespace mw
