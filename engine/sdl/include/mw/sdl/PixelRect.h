/*
 * Integer rectangle arithmetic in which right and bottom edges are exclusive and intersection()
 * underlies the overlap and containment tests.
 */
#pragma once

#include <algorithm>

namespace mw::sdl {

// A rectangle of output pixels, y down; empty when either side is not positive.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool isEmpty() const { return w <= 0 || h <= 0; }
    long area() const { return isEmpty() ? 0 : static_cast<long>(w) * h; }
    bool intersects(const PixelRect& other) const { return !intersection(other).isEmpty(); }
    // An empty inner passes only when all its fields are zero, since an intersection without area
    // comes back as PixelRect{}.
    bool contains(const PixelRect& inner) const { return intersection(inner) == inner; }
    PixelRect intersection(const PixelRect& other) const;
    // The smallest rectangle holding both.
    PixelRect unionWith(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

inline PixelRect PixelRect::intersection(const PixelRect& other) const
{
    const int x0 = std::max(x, other.x);
    const int y0 = std::max(y, other.y);
    const int x1 = std::min(x + w, other.x + other.w);
    const int y1 = std::min(y + h, other.y + other.h);
    // Rectangles that merely touch do not intersect: {0,0,4,4} and {4,0,4,4} give x0 = x1 = 4.
    return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

inline PixelRect PixelRect::unionWith(const PixelRect& other) const
{
    // An empty side is skipped so its position cannot stretch the result: {} with {10,10,5,5}
    // would otherwise give {0,0,15,15}.
    if (isEmpty()) {
        return other;
    }
    if (other.isEmpty()) {
        return *this;
    }
    const int x0 = std::min(x, other.x);
    const int y0 = std::min(y, other.y);
    const int x1 = std::max(x + w, other.x + other.w);
    const int y1 = std::max(y + h, other.y + other.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace mw::sdl
