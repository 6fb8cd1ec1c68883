#pragma once

#include "mw/Rect.h"
#include "mw/Vec2.h"

namespace mw {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the four mapped corners of r.
    Rect applyToRect(const Rect& r) const;
    // The map that undoes this one (identity when this one is singular).
    AffineTransform inverted() const;

    // outer after inner: apply inner first, then outer.
    static AffineTransform compose(const AffineTransform& outer, const AffineTransform& inner);
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

} // namespace mw
