#pragma once

#include "mw/TransitionScene.h"

namespace mw {

// Flips the screen about its vertical centre line: the old scene narrows to
// nothing in the first half, the new one widens from nothing in the second.
class TransitionFlipX : public TransitionScene {
public:
    static TransitionFlipX* create(float duration, Scene* scene);
    using TransitionScene::init;
    bool init(float duration, Scene* scene) { return initWithDuration(duration, scene); }

    void drawTransition(RenderDevice& device, Scene* outScene, Scene* inScene, float progress) override;
};

} // namespace mw
