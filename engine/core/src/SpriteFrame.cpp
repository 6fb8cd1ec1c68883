/*
 * Describes a rectangle of a texture and what is needed to place it: offset, original size and
 * pixels per point. The shorter factories fill in the rest and pass on to init, which refuses a
 * null texture.
 */
#include "mw/SpriteFrame.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/Log.h"

namespace mw {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    // Without trimming data the frame counts as untrimmed: no offset, and an original size equal
    // to the rectangle's.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize, float pixelsPerPoint)
{
    return makeObject<SpriteFrame>(texture, rect, rotated, offset, originalSize, pixelsPerPoint);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize,
                       float pixelsPerPoint)
{
    if (!texture) {
        log("SpriteFrame: no texture");
        return false;
    }
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    // Sprite drawing divides by this value, so zero, a negative number or NaN, which fails the
    // comparison too, becomes 1.
    _pixelsPerPoint = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    return true;
}

} // namespace mw
