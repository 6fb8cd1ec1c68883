/*
 * Draws a two-colour frame around a node. attach adds the ring as a named child of the item; the
 * name stops a second attach from adding another and lets detach find it. Drawing takes the
 * parent's content box and paints four bars per colour outside it.
 */
#include "mw/FocusRing.h"

#include "mw/Create.h"
#include "mw/RenderDevice.h"

#include <cmath>

namespace mw {

namespace {

const Color3B kBright{255, 222, 70};
const Color3B kDark{30, 18, 8};

} // namespace

FocusRing* FocusRing::create()
{
    return makeObject<FocusRing>();
}

bool FocusRing::init()
{
    if (!Node::init()) return false;
    setName(kName);
    // Anchor and position at zero keep the ring's origin on the item's, so drawFrame can apply the
    // ring's transform to the item's box.
    setAnchorPoint(Vec2::ZERO);
    setPosition(0, 0);
    return true;
}

void FocusRing::attach(Node* item)
{
    if (item == nullptr || item->getChildByName(kName) != nullptr) return;
    if (FocusRing* ring = create()) item->addChild(ring, kZOrder);
}

void FocusRing::detach(Node* item)
{
    if (item == nullptr) return;
    if (Node* ring = item->getChildByName(kName)) ring->removeFromParent();
}

void FocusRing::draw(RenderDevice& device, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity)
{
    // The dark frame starts where the bright one ends, so they touch without overlapping.
    drawFrame(device, nodeToWorld, kGap + kBrightWidth, kDarkWidth, kDark, displayedOpacity);
    drawFrame(device, nodeToWorld, kGap, kBrightWidth, kBright, displayedOpacity);
}

void FocusRing::drawFrame(RenderDevice& device, const AffineTransform& nodeToWorld, float inset, float width,
                          const Color3B& color, std::uint8_t opacity) const
{
    const Node* item = getParent();
    if (item == nullptr) return;
    const Size& box = item->getContentSize();
    // World points to the parent's points, along each axis.
    const float scaleX = std::hypot(nodeToWorld.a, nodeToWorld.b);
    const float scaleY = std::hypot(nodeToWorld.c, nodeToWorld.d);
    if (scaleX <= 0 || scaleY <= 0) return;
    // Dividing by the scale keeps gap and width constant in world points: at scale 2, a width of 4
    // becomes 2 of the item's points.
    const float inX = inset / scaleX;
    const float inY = inset / scaleY;
    const float wX = width / scaleX;
    const float wY = width / scaleY;
    const float left = -inX - wX;
    const float right = box.width + inX + wX;
    const float bottom = -inY - wY;
    const float top = box.height + inY + wY;
    // The side bars stop at the top and bottom ones, so no corner is painted twice, which would
    // show at partial opacity.
    const Rect bars[4] = {
        Rect(left, bottom, right - left, wY),                // bottom
        Rect(left, top - wY, right - left, wY),              // top
        Rect(left, bottom + wY, wX, top - bottom - 2 * wY),  // left
        Rect(right - wX, bottom + wY, wX, top - bottom - 2 * wY), // right
    };
    for (const Rect& bar : bars) {
        RenderQuad quad;
        quad.corners = {nodeToWorld.apply({bar.getMinX(), bar.getMinY()}), nodeToWorld.apply({bar.getMaxX(), bar.getMinY()}),
                        nodeToWorld.apply({bar.getMaxX(), bar.getMaxY()}),
                        nodeToWorld.apply({bar.getMinX(), bar.getMaxY()})};
        quad.color = Color4B(color, opacity);
        device.drawQuad(quad);
    }
}

} // namespace mw
