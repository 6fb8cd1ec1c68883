#pragma once

#include "mw/Rect.h"
#include "mw/Ref.h"
#include "mw/RefPtr.h"
#include "mw/Size.h"
#include "mw/Texture2D.h"
#include "mw/Vec2.h"

#include <string>

namespace mw {

// A rectangle of a texture shown as one picture. rect is in texture pixels with
// its origin at the picture's top-left; originalSize is the size of the untrimmed
// picture and offset the shift of the trimmed rectangle's centre from the original
// centre (y up), both in points. A frame drawn at a finer density than the design
// has pixelsPerPoint above 1: its rect covers rect / pixelsPerPoint points.
// Rotated frames are not supported.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize, float pixelsPerPoint = 1);
    // A frame of a picture file (through the texture cache); null when the file fails.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);

    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize,
              float pixelsPerPoint);

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    float getPixelsPerPoint() const { return _pixelsPerPoint; }

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    float _pixelsPerPoint = 1;
};

} // namespace mw
