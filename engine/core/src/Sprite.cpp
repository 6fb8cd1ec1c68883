/*
 * Shows one sprite frame as a textured quad. Creation by file, texture, frame or frame name leads
 * to initWithSpriteFrame, which sets up the node and stores the frame; a missing texture or frame
 * makes it fail. The content size is the frame's original, untrimmed size, and draw reads the
 * current frame each time, so setting another frame is enough to change the picture.
 */
#include "mw/Sprite.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/RenderDevice.h"
#include "mw/SpriteFrameCache.h"

#include <utility>

namespace mw {

Sprite* Sprite::create()
{
    return makeObject<Sprite>();
}

Sprite* Sprite::create(const std::string& filename)
{
    return makeObjectWith<Sprite>([&](Sprite& s) { return s.initWithFile(filename); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return makeObjectWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return makeObjectWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return makeObjectWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

bool Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename)
{
    return initWithTexture(Director::getInstance()->getTextureCache()->addImage(filename));
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture) return false;
    Size size = texture->getContentSize();
    return initWithSpriteFrame(SpriteFrame::createWithTexture(
        texture, Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())),
        false, Vec2::ZERO, size));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    // The qualified call runs this class's own init even when a derived class overrides it.
    if (!frame || !Sprite::init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    // A null frame keeps the current picture; so does an unknown name given to the overload below,
    // since the cache returns null for it.
    if (!frame) return;
    _frame = frame;
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name)
{
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

Texture2D* Sprite::getTexture() const
{
    return _frame ? _frame->getTexture() : nullptr;
}

void Sprite::draw(RenderDevice& device, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity)
{
    // A sprite from the plain create has no frame until one is set, so drawing nothing is a normal
    // case here.
    if (!_frame || !_frame->getTexture() || _frame->getTexture()->isEmpty()) return;
    const Rect& source = _frame->getRect();
    const Size& original = _frame->getOriginalSize();
    // The trimmed picture sits in the original box, shifted by the frame offset.
    float width = source.size.width / _frame->getPixelsPerPoint();
    float height = source.size.height / _frame->getPixelsPerPoint();
    // With an original width of 100, a trimmed width of 60 and an offset of 5, left is 40 / 2 + 5
    // = 25 and the picture spans 25 to 85.
    float left = (original.width - width) / 2 + _frame->getOffset().x;
    float bottom = (original.height - height) / 2 + _frame->getOffset().y;
    // Mirrors the trimmed box within the content box: left 25 and width 60 in a box of 100 give
    // 15, so the picture now spans 15 to 75.
    if (_flippedX) left = getContentSize().width - left - width;
    float right = left + width;
    float top = bottom + height;
    // Moving the box does not yet mirror its contents. Swapping the edges does, as the same source
    // rectangle is then laid onto the corners the other way round.
    if (_flippedX) std::swap(left, right);

    RenderQuad quad;
    quad.texture = _frame->getTexture();
    quad.source = source;
    // The corners run from bottom left through bottom right and top right to top left, and drawing
    // relies on that order for the flip above.
    quad.corners = {nodeToWorld.apply({left, bottom}), nodeToWorld.apply({right, bottom}),
                    nodeToWorld.apply({right, top}), nodeToWorld.apply({left, top})};
    quad.color = Color4B(getColor(), displayedOpacity);
    device.drawQuad(quad);
}

} // namespace mw
