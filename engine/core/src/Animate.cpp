/*
 * Picks the frame from the total elapsed time instead of counting steps, so a long dt skips frames
 * without the animation falling behind.
 */
#include "mw/Animate.h"

#include "mw/Create.h"
#include "mw/Sprite.h"

#include <algorithm>
#include <cmath>

namespace mw {

namespace {
constexpr double kTimeTolerance = 1e-6;
constexpr std::size_t kNoFrame = static_cast<std::size_t>(-1);
} // namespace

Animate* Animate::create(Animation* animation)
{
    // advance divides by the frame count and shows frame count - 1, so an empty animation must not
    // get through.
    if (!animation || animation->getFrames().empty()) return nullptr;
    return makeObject<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    _animation = animation;
    _duration = animation->isForever() ? 0 : animation->getDuration() * static_cast<float>(animation->getLoops());
    return true;
}

void Animate::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    // Matches no index, so the first showFrame after a start takes effect even for frame 0.
    _shownFrame = kNoFrame;
    _done = false;
}

void Animate::showFrame(std::size_t index)
{
    if (index == _shownFrame) return;
    _shownFrame = index;
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setSpriteFrame(_animation->getFrames()[index]);
}

double Animate::advance(double dt)
{
    if (_done) return dt;
    const std::size_t count = _animation->getFrames().size();
    _elapsed += dt;
    if (!_animation->isForever() && _elapsed + kTimeTolerance >= _duration) {
        _done = true;
        showFrame(count - 1);
        return std::max(0.0, _elapsed - _duration);
    }
    double delay = _animation->getDelayPerUnit();
    // With a delay of 0.1 and 3 frames, 0.35 s is unit 3, which wraps to frame 0. A delay of 0
    // stays on the first frame.
    std::size_t unit = delay > 0 ? static_cast<std::size_t>(std::floor((_elapsed + kTimeTolerance) / delay)) : 0;
    showFrame(unit % count);
    return 0;
}

} // namespace mw
