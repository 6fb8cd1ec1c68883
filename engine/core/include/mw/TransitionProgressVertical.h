#pragma once

#include "mw/TransitionScene.h"

namespace mw {

// Uncovers the new scene from the top of the screen downward over the old one.
class TransitionProgressVertical : public TransitionScene {
public:
    static TransitionProgressVertical* create(float duration, Scene* scene);
    using TransitionScene::init;
    bool init(float duration, Scene* scene) { return initWithDuration(duration, scene); }

    void drawTransition(RenderDevice& device, Scene* outScene, Scene* inScene, float progress) override;
};

} // namespace mw
