/*
 * Keeps the target pointer, which is non-null while the action runs.
 */
#include "mw/Action.h"

namespace mw {

void Action::startWithTarget(Node* target)
{
    _target = target;
}

void Action::stop()
{
    _target = nullptr;
}

} // namespace mw
