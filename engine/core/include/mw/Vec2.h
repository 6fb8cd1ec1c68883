/*
 * Two-float arithmetic for points and offsets. The binary operators return new values, the
 * compound ones change the left side in place, and the length and distance functions build on
 * lengthSquared, so a square root is taken only when a real length is asked for.
 */
#pragma once

#include <cmath>

namespace mw {

// A point or vector of two floats in design points (y grows upward).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison without a tolerance: sums that differ in the last bit are unequal.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }

    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Needs no root, so compare it with a squared radius: (0, 0) to (3, 4) gives 25, where
    // distance gives 5.
    constexpr float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    // The unit vector in this direction; the zero vector stays zero.
    Vec2 getNormalized() const
    {
        float l = length();
        // The test keeps a zero length out of the division; (3, 4) becomes (0.6, 0.8).
        return l > 0 ? Vec2{x / l, y / l} : Vec2{};
    }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};

inline constexpr Vec2 operator*(float s, const Vec2& v)
{
    return v * s;
}
// Defined out here because Vec2 is still incomplete inside its own body.
inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

} // namespace mw
