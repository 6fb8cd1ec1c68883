/*
 * Stores the frames and timing of an animation. Null frames are dropped, so the list may be
 * shorter than the input or empty, which Animate::create rejects.
 */
#include "mw/Animation.h"

#include "mw/Create.h"

namespace mw {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, int loops)
{
    return makeObject<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, int loops)
{
    for (SpriteFrame* frame : frames)
        if (frame) _frames.emplace_back(frame);
    _delayPerUnit = delayPerUnit;
    _loops = loops;
    return true;
}

} // namespace mw
