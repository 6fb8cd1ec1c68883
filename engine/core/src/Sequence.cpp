#include "mw/Sequence.h"

#include "mw/Create.h"
#include "mw/Log.h"

namespace mw {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions)
{
    return makeObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    _duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("Sequence: null action skipped");
            continue;
        }
        _actions.emplace_back(action);
        _duration += action->getDuration();
    }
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
        if (!_target) return 0;  // stopped by a callback of the previous action
        RefPtr<FiniteTimeAction> action = _actions[_current];
        if (!_currentStarted) {
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        double left = action->advance(remaining);
        if (!_target || !_currentStarted) return 0;
        if (!action->isDone()) return 0;
        action->stop();
        _currentStarted = false;
        ++_current;
        remaining = left;
    }
    _done = true;
    return remaining;
}

} // namespace mw
