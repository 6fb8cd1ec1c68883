/*
 * Turns the target by an angle over a duration, measured from its rotation at the start.
 */
#include "mw/RotateBy.h"

#include "mw/Create.h"
#include "mw/Node.h"

namespace mw {

RotateBy* RotateBy::create(float duration, float degrees)
{
    return makeObject<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees)
{
    _delta = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
}

void RotateBy::update(float progress)
{
    // Computed from the start, so errors don't add up: 30 plus 90 at progress 0.5 gives 75.
    if (_target) _target->setRotation(_startAngle + _delta * progress);
}

} // namespace mw
