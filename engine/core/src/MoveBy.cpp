/*
 * Moves the target by a distance over a duration while letting other motion add to it:
 * startWithTarget records the path, and update shifts it and places the target.
 */
#include "mw/MoveBy.h"

#include "mw/Create.h"
#include "mw/Node.h"

namespace mw {

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return makeObject<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    _delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startPosition = _previousPosition = target->getPosition();
    _endPosition = _startPosition + _delta;
}

void MoveBy::update(float progress)
{
    if (!_target) return;
    // Motion applied by others since the last step shifts this move's path.
    Vec2 external = _target->getPosition() - _previousPosition;
    if (!(external == Vec2::ZERO)) {
        _startPosition += external;
        _endPosition += external;
    }
    // On a path from x 0 to 100, an outside push of 10 makes it 10 to 110, so progress 0.5 gives
    // 60.
    Vec2 position = progress >= 1 ? _endPosition : _startPosition + (_endPosition - _startPosition) * progress;
    _target->setPosition(position);
    _previousPosition = position;
}

} // namespace mw
