// Pictures resized once for drawing: averaged when made smaller, interpolated
// when made larger, with transparent pixels leaving no dark fringe.

#include "mw/sdl/PictureResampler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using mw::sdl::PictureResampler;

constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kRed = 0xffff0000;

std::uint32_t grey(std::uint32_t level)
{
    return 0xff000000 | level << 16 | level << 8 | level;
}

struct Case {
    const char* what;
    std::vector<std::uint32_t> pixels;
    int width;
    int height;
    int targetWidth;
    int targetHeight;
    std::vector<std::uint32_t> expected;
};

TEST(PictureResamplerTest, ResizesAsTheFilterAsks)
{
    const std::vector<Case> cases = {
        {"the same size is the same picture",
         {kRed, grey(7), kClear, grey(200)},
         2,
         2,
         2,
         2,
         {kRed, grey(7), kClear, grey(200)}},
        {"halved: the average", {grey(0), grey(100), grey(200), grey(100)}, 2, 2, 1, 1, {grey(100)}},
        // Weighed by alpha: the transparent black does not darken the red.
        {"red beside transparent: half as opaque, still red", {kRed, kClear, kRed, kClear}, 2, 2, 1, 1, {0x80ff0000}},
        {"doubled: linear between the pixels",
         {grey(0), grey(255)},
         1,
         2,
         1,
         4,
         {grey(0), grey(64), grey(191), grey(255)}},
        {"no pixels to read", {}, 0, 0, 4, 4, {}},
        {"nothing to make", {kRed}, 1, 1, 0, 3, {}},
        {"fewer pixels than the size says", {kRed, kRed}, 2, 2, 1, 1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureResampler::resize(c.pixels, c.width, c.height, c.targetWidth, c.targetHeight), c.expected)
            << c.what;
    }
}

} // namespace
