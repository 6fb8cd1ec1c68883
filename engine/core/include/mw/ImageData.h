#pragma once

#include <cstdint>
#include <vector>

namespace mw {

// A decoded picture: its size in pixels and its pixels as RGBA bytes, rows from
// the top. A backend that only needs sizes (the headless one) may leave pixels
// empty; a width or height of 0 means nothing decoded.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool isEmpty() const { return width <= 0 || height <= 0; }
};

} // namespace mw
