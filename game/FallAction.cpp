/*
 * Moves a node along a thrown path: startWithTarget records where it stands, and each update
 * places it at that start plus the displacement for the elapsed time, so no error builds up
 * between frames.
 */
#include "game/FallAction.h"

#include "mw/Create.h"
#include "mw/Node.h"

FallAction* FallAction::create(float duration, const mw::Vec2& velocity, float gravity)
{
    return mw::makeObject<FallAction>(duration, velocity, gravity);
}

bool FallAction::init(float duration, const mw::Vec2& velocity, float gravity)
{
    _velocity = velocity;
    _gravity = gravity;
    return initWithDuration(duration);
}

void FallAction::startWithTarget(mw::Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

mw::Vec2 FallAction::displacementAt(float seconds) const
{
    // With velocity (10, 100) and gravity 200, one second gives (10, 0).
    return {_velocity.x * seconds, _velocity.y * seconds - _gravity * seconds * seconds / 2};
}

void FallAction::update(float progress)
{
    if (_target) {
        _target->setPosition(_start + displacementAt(progress * getDuration()));
    }
}
