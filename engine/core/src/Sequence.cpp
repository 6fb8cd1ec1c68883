/*
 * Plays child actions one after another and hands the time one child leaves over to the next
 * within the same frame. The duration is the sum of the children's, and _current with
 * _currentStarted marks the place reached.
 */
#include "mw/Sequence.h"

#include "ChildActions.h"
#include "mw/Create.h"

namespace mw {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions)
{
    return makeObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    _actions = collectActions(actions, "Sequence");
    _duration = 0;
    for (const RefPtr<FiniteTimeAction>& action : _actions) _duration += action->getDuration();
    return true;
}

void Sequence::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    _done = false;
}

void Sequence::stop()
{
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    FiniteTimeAction::stop();
}

double Sequence::advance(double dt)
{
    double remaining = dt;
    while (_current < _actions.size()) {
        std::optional<double> left = advanceChild(*this, *_actions[_current], _currentStarted, remaining);
        // An empty result ends the work for this frame, with no time left to pass on.
        if (!left) return 0;
        ++_current;
        // When 0.01 s of a 0.016 s step finishes a child, the next one still gets 0.006 s.
        remaining = *left;
    }
    // An empty list comes here at once and returns the whole of dt.
    _done = true;
    return remaining;
}

} // namespace mw
