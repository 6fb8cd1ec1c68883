#include "mw/FadeIn.h"

#include "mw/Create.h"
#include "mw/Node.h"

#include <cmath>

namespace mw {

FadeIn* FadeIn::create(float duration)
{
    return makeObject<FadeIn>(duration);
}

bool FadeIn::init(float duration)
{
    return initWithDuration(duration);
}

void FadeIn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startOpacity = target->getOpacity();
}

void FadeIn::update(float progress)
{
    if (!_target) return;
    float opacity = static_cast<float>(_startOpacity) + (255.0f - static_cast<float>(_startOpacity)) * progress;
    _target->setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
}

} // namespace mw
