/*
 * Moves the target to a fixed position, as a MoveBy whose distance is known only at the start.
 */
#include "mw/MoveTo.h"

#include "mw/Create.h"
#include "mw/Node.h"

namespace mw {

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return makeObject<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    _end = position;
    return MoveBy::init(duration, Vec2::ZERO);
}

void MoveTo::startWithTarget(Node* target)
{
    _delta = _end - target->getPosition();
    MoveBy::startWithTarget(target);
    // Start plus distance may round; this makes the end exact.
    _endPosition = _end;
}

} // namespace mw
