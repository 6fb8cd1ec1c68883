#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mw::sdl {

// Resizes a picture of 32-bit pixels (alpha in the top byte, as SDL's
// ARGB8888) to another size with a filter worth doing once: each output pixel
// weighs the source pixels under a tent one output pixel wide (so a picture
// made smaller averages every pixel it covers, and one made larger is
// interpolated linearly). Colours are weighed premultiplied by their alpha,
// so transparent pixels leave no dark fringe at the edges. It works in fixed
// point, a few rows at a time: beside the result it holds the rows filtered
// across that one output row takes (16 bits a channel: 8 bits and 8 more of
// fraction, premultiplied) and one table of whole weights (12 bits of
// fraction) for each axis, one for both when they are resized alike. The
// result is within a level or two of the exact filter.
class PictureResampler {
public:
    // pixels holds height rows of width pixels; the result holds
    // targetHeight rows of targetWidth. Empty sizes give an empty result.
    // workingBytes, when given, receives the bytes held beside the result.
    static std::vector<std::uint32_t> resize(const std::vector<std::uint32_t>& pixels, int width, int height,
                                             int targetWidth, int targetHeight, std::size_t* workingBytes = nullptr);
};

} // namespace mw::sdl
