#pragma once

#include "mw/Color3B.h"
#include "mw/TransitionScene.h"

namespace mw {

// Fades the old scene out to a colour (black by default) in the first half and the
// new scene in from it in the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    using TransitionScene::init;
    bool init(float duration, Scene* scene, const Color3B& color);

    void drawTransition(RenderDevice& device, Scene* outScene, Scene* inScene, float progress) override;

private:
    Color3B _color;
};

} // namespace mw
