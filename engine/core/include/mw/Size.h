#pragma once

namespace mw {

// A width and height in design points (or pixels where a name says so).
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool isZero() const { return width == 0 && height == 0; }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0, 0};

} // namespace mw
