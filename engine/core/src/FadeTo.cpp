/*
 * Moves a node's opacity evenly from its value at the start to a fixed end value. init stores the
 * end, startWithTarget reads the start from the node, and update blends the two by progress.
 */
#include "mw/FadeTo.h"

#include "mw/Create.h"
#include "mw/Node.h"

#include <cmath>

namespace mw {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return makeObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity)
{
    _endOpacity = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startOpacity = target->getOpacity();
}

void FadeTo::update(float progress)
{
    if (!_target) return;
    float start = _startOpacity;
    // Signed float arithmetic lets the opacity fall as well as rise: from 200 to 100 at progress
    // 0.25 gives 175. At full progress the end value is used directly, so it is met exactly.
    float opacity = progress >= 1 ? _endOpacity : start + (static_cast<float>(_endOpacity) - start) * progress;
    _target->setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
}

} // namespace mw
