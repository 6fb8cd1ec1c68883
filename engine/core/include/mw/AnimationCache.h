#pragma once

#include "mw/Animation.h"
#include "mw/RefPtr.h"

#include <map>
#include <string>

namespace mw {

// The named animations of the running game (built by scenes from sprite frames).
class AnimationCache {
public:
    static AnimationCache* getInstance();

    // Stores animation under name, replacing an earlier one of that name.
    void addAnimation(Animation* animation, const std::string& name);
    // The animation, or null (and a log line).
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    std::map<std::string, RefPtr<Animation>> _animations;
};

} // namespace mw
