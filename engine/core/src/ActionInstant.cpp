/*
 * Runs execute once per start and hands the whole dt back unused.
 */
#include "mw/ActionInstant.h"

namespace mw {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

double ActionInstant::advance(double dt)
{
    if (!_done) {
        _done = true;
        execute();
    }
    return dt;
}

} // namespace mw
