/*
 * Squeezes the old scene to a line and widens the new one from it, as if a card were turned over.
 */
#include "mw/TransitionFlipX.h"

#include "mw/Create.h"
#include "mw/Director.h"

#include <cmath>
#include <numbers>

namespace mw {

TransitionFlipX* TransitionFlipX::create(float duration, Scene* scene)
{
    return makeObjectWith<TransitionFlipX>([&](TransitionFlipX& t) { return t.init(duration, scene); });
}

void TransitionFlipX::drawTransition(RenderDevice& device, Scene* outScene, Scene* inScene, float progress)
{
    bool firstHalf = progress < 0.5f;
    // The width follows the cosine of the turning angle, 0..90 then 90..0 degrees.
    float width = static_cast<float>(std::fabs(std::cos(progress * std::numbers::pi)));
    Director* director = Director::getInstance();
    float centre = director->getVisibleOrigin().x + director->getVisibleSize().width / 2;
    // The scaling sits between a shift of the centre to 0 and one back, so the middle keeps its
    // place.
    AffineTransform squeeze = AffineTransform::compose(
        AffineTransform::translation(centre, 0),
        AffineTransform::compose(AffineTransform::scaling(width, 1), AffineTransform::translation(-centre, 0)));
    drawScene(device, firstHalf ? outScene : inScene, squeeze);
}

} // namespace mw
