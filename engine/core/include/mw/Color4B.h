/*
 * Holds a colour and its opacity as a small value that can be used in constant expressions, and
 * can be built from a Color3B plus an alpha.
 */
#pragma once

#include "mw/Color3B.h"

#include <cstdint>

namespace mw {

// A colour with alpha, four 8-bit channels (alpha 255 is opaque).
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red),
          g(green),
          b(blue),
          a(alpha)
    {
    }
    constexpr Color4B(const Color3B& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static const Color4B WHITE;
    static const Color4B BLACK;
};

// Defined out here because the type is still incomplete inside its own body.
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

} // namespace mw
