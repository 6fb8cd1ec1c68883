#include "mw/FadeOut.h"

#include "mw/Create.h"
#include "mw/Node.h"

#include <cmath>

namespace mw {

FadeOut* FadeOut::create(float duration)
{
    return makeObject<FadeOut>(duration);
}

bool FadeOut::init(float duration)
{
    return initWithDuration(duration);
}

void FadeOut::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startOpacity = target->getOpacity();
}

void FadeOut::update(float progress)
{
    if (!_target) return;
    float opacity = static_cast<float>(_startOpacity) + (0.0f - static_cast<float>(_startOpacity)) * progress;
    _target->setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
}

} // namespace mw
