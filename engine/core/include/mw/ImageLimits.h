#pragma once

#include <cstddef>

namespace mw {

// The largest picture a decode accepts, judged from the size its header
// declares before any pixel is decoded: a side of at most largestSide pixels
// and at most largestBytes once decoded (four bytes a pixel). The defaults
// are those of the packaged assets; pictures from outside get smaller ones.
struct ImageLimits {
    int largestSide = 16384;
    std::size_t largestBytes = std::size_t{16384} * 16384 * 4;

    bool admits(int width, int height) const
    {
        return width > 0 && height > 0 && width <= largestSide && height <= largestSide &&
               static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 <= largestBytes;
    }
};

} // namespace mw
