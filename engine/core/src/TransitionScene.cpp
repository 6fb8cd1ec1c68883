/*
 * Gives transitions their common set-up, which fails without an incoming scene, and draws a scene
 * under a transform at full opacity.
 */
#include "mw/TransitionScene.h"

#include "mw/Log.h"
#include "mw/RenderDevice.h"

#include <algorithm>

namespace mw {

bool TransitionScene::initWithDuration(float duration, Scene* inScene)
{
    if (!Scene::init()) return false;
    if (!inScene) {
        log("transition without a scene");
        return false;
    }
    // Negative durations become 0, and so does NaN, as max keeps its first argument unless the
    // second is greater.
    _duration = std::max(0.0f, duration);
    _inScene = inScene;
    return true;
}

void TransitionScene::drawScene(RenderDevice& device, Scene* scene, const AffineTransform& transform)
{
    if (scene) scene->visit(device, transform, 255);
}

} // namespace mw
