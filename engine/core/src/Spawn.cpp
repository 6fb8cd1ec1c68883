/*
 * Runs child actions side by side and finishes when the last of them does, so its duration is the
 * longest child's. The children start together and are stopped singly as they finish.
 */
#include "mw/Spawn.h"

#include "ChildActions.h"
#include "mw/Create.h"

#include <algorithm>

namespace mw {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions)
{
    return makeObject<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    _actions = collectActions(actions, "Spawn");
    _duration = 0;
    for (const RefPtr<FiniteTimeAction>& action : _actions) _duration = std::max(_duration, action->getDuration());
    return true;
}

void Spawn::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    for (RefPtr<FiniteTimeAction>& action : _actions) action->startWithTarget(target);
    _elapsed = 0;
    _done = false;
}

void Spawn::stop()
{
    for (RefPtr<FiniteTimeAction>& action : _actions)
        if (action->getTarget()) action->stop();
    FiniteTimeAction::stop();
}

double Spawn::advance(double dt)
{
    if (_done) return dt;
    _elapsed += dt;
    // The smallest leftover comes from the child that needed most of dt: leftovers of 0.015 and
    // 0.005 give 0.005. Children done in earlier frames are skipped and do not count.
    double leftover = dt;
    bool allDone = true;
    // The copied references keep the children alive while they run, whatever their work does to
    // this action. The checks of _target end the pass if the target has gone meanwhile.
    std::vector<RefPtr<FiniteTimeAction>> actions = _actions;
    for (RefPtr<FiniteTimeAction>& action : actions) {
        if (!_target) return 0;
        if (action->isDone()) continue;
        leftover = std::min(leftover, action->advance(dt));
        if (action->isDone())
            action->stop();
        else
            allDone = false;
    }
    if (!allDone || !_target) return 0;
    _done = true;
    return leftover;
}

} // namespace mw
