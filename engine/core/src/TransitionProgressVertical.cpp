/*
 * Wipes the new scene over the old one from the top down, drawing both at full size.
 */
#include "mw/TransitionProgressVertical.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/RenderDevice.h"

namespace mw {

TransitionProgressVertical* TransitionProgressVertical::create(float duration, Scene* scene)
{
    return makeObjectWith<TransitionProgressVertical>(
        [&](TransitionProgressVertical& t) { return t.init(duration, scene); });
}

void TransitionProgressVertical::drawTransition(RenderDevice& device, Scene* outScene, Scene* inScene, float progress)
{
    drawScene(device, outScene, AffineTransform::IDENTITY);
    Director* director = Director::getInstance();
    Vec2 origin = director->getVisibleOrigin();
    Size size = director->getVisibleSize();
    float shown = size.height * progress;
    // The strip hangs from the top edge: at height 320, origin 0 and progress 0.25 it covers y 240
    // to 320.
    Rect uncovered(origin.x, origin.y + size.height - shown, size.width, shown);
    device.setClip(&uncovered);
    drawScene(device, inScene, AffineTransform::IDENTITY);
    // Lifts the clip so that later drawing is not cut to the strip.
    device.setClip(nullptr);
}

} // namespace mw
