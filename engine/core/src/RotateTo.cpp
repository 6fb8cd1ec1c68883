/*
 * Turns a node to an absolute angle along the shorter arc, measured from the rotation it has when
 * the action starts.
 */
#include "mw/RotateTo.h"

#include "mw/Create.h"
#include "mw/Node.h"

#include <cmath>

namespace mw {

RotateTo* RotateTo::create(float duration, float degrees)
{
    return makeObject<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees)
{
    _endAngle = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
    // With start 350 and end 20, fmod(-330, 360) stays -330 and adding 360 makes it 30, so the
    // turn passes 365.
    float delta = std::fmod(_endAngle - _startAngle, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    _delta = delta;
}

void RotateTo::update(float progress)
{
    if (!_target) return;
    // The last step sets the requested angle itself, because start plus delta can be whole turns
    // away from it (380 against 20).
    _target->setRotation(progress >= 1 ? _endAngle : _startAngle + _delta * progress);
}

} // namespace mw
