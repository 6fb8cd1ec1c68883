/*
 * Builds, combines and inverts 2D transforms that map (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
 */
#include "mw/AffineTransform.h"

#include <algorithm>

namespace mw {

Rect AffineTransform::applyToRect(const Rect& r) const
{
    // After a rotation any corner can be the extreme one, so all four are mapped. The result is
    // the upright box around them, larger than the rectangle itself when turned by 45 degrees.
    const Vec2 corners[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                             apply({r.getMaxX(), r.getMaxY()}), apply({r.getMinX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const
{
    double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
    // A transform that flattens an axis, such as a scale of 0, has no inverse; callers then get
    // their points back unchanged.
    if (det == 0) return IDENTITY;
    double inv = 1.0 / det;
    AffineTransform r;
    r.a = static_cast<float>(d * inv);
    r.b = static_cast<float>(-b * inv);
    r.c = static_cast<float>(-c * inv);
    r.d = static_cast<float>(a * inv);
    // The translation is undone after the linear part: scale 2 with tx 10 inverts to scale 0.5
    // with tx -5.
    r.tx = static_cast<float>((static_cast<double>(c) * ty - static_cast<double>(d) * tx) * inv);
    r.ty = static_cast<float>((static_cast<double>(b) * tx - static_cast<double>(a) * ty) * inv);
    return r;
}

// Applies inner first, so order matters: translation (10, 0) over scaling 2 maps (1, 1) to (12,
// 2), the reverse order to (22, 2).
AffineTransform AffineTransform::compose(const AffineTransform& outer, const AffineTransform& inner)
{
    AffineTransform r;
    r.a = outer.a * inner.a + outer.c * inner.b;
    r.b = outer.b * inner.a + outer.d * inner.b;
    r.c = outer.a * inner.c + outer.c * inner.d;
    r.d = outer.b * inner.c + outer.d * inner.d;
    r.tx = outer.a * inner.tx + outer.c * inner.ty + outer.tx;
    r.ty = outer.b * inner.tx + outer.d * inner.ty + outer.ty;
    return r;
}

AffineTransform AffineTransform::translation(float x, float y)
{
    AffineTransform r;
    r.tx = x;
    r.ty = y;
    return r;
}

AffineTransform AffineTransform::scaling(float sx, float sy)
{
    AffineTransform r;
    r.a = sx;
    r.d = sy;
    return r;
}

} // namespace mw
