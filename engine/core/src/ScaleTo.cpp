/*
 * Scales a node linearly in both directions, from the factors it has at the start to fixed end
 * factors.
 */
#include "mw/ScaleTo.h"

#include "mw/Create.h"
#include "mw/Node.h"

namespace mw {

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return makeObject<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return makeObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read here and not in init, so that the scaling begins from whatever earlier actions have
    // left on the node.
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float progress)
{
    if (!_target) return;
    // Sets the end values directly, free of the rounding that the formula below can leave.
    if (progress >= 1) {
        _target->setScale(_endX, _endY);
        return;
    }
    _target->setScale(_startX + (_endX - _startX) * progress, _startY + (_endY - _startY) * progress);
}

} // namespace mw
