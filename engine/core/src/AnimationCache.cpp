/*
 * Keeps animations by name for the whole process; a failed lookup logs the name and returns null.
 */
#include "mw/AnimationCache.h"

#include "mw/Log.h"

namespace mw {

AnimationCache* AnimationCache::getInstance()
{
    // Created on first use and never deleted, so it remains usable during static destruction.
    static AnimationCache* instance = new AnimationCache();
    return instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation) {
        log("addAnimation: null animation for %s ignored", name.c_str());
        return;
    }
    // A name already in use gets the new animation in place of the old one.
    _animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    auto found = _animations.find(name);
    if (found != _animations.end()) return found->second;
    log("animation not found: %s", name.c_str());
    return nullptr;
}

void AnimationCache::removeAnimation(const std::string& name)
{
    _animations.erase(name);
}

void AnimationCache::removeAllAnimations()
{
    _animations.clear();
}

} // namespace mw
