/*
 * Fades through a colour: the old scene is covered during the first half and the new one uncovered
 * during the second.
 */
#include "mw/TransitionFade.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/RenderDevice.h"

#include <cmath>

namespace mw {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    return makeObjectWith<TransitionFade>([&](TransitionFade& t) { return t.init(duration, scene, color); });
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color)
{
    _color = color;
    return initWithDuration(duration, scene);
}

void TransitionFade::drawTransition(RenderDevice& device, Scene* outScene, Scene* inScene, float progress)
{
    bool firstHalf = progress < 0.5f;
    drawScene(device, firstHalf ? outScene : inScene, AffineTransform::IDENTITY);
    // The cover rises to 1 and falls again, so progress 0.25 and 0.75 both give 0.5. The scenes
    // change at 0.5, where the full cover hides the switch.
    float cover = firstHalf ? progress * 2 : (1 - progress) * 2;
    Director* director = Director::getInstance();
    Vec2 origin = director->getVisibleOrigin();
    Size size = director->getVisibleSize();
    RenderQuad veil;
    veil.corners = {origin, origin + Vec2(size.width, 0), origin + Vec2(size.width, size.height),
                    origin + Vec2(0, size.height)};
    // Progress must lie within 0 to 1 for the result to fit a byte; a cover of 0.5 gives 127.5,
    // rounded to 128.
    veil.color = Color4B(_color, static_cast<std::uint8_t>(std::lround(255 * cover)));
    device.drawQuad(veil);
}

} // namespace mw
