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

// The game's background, 480 x 800 made 420 x 700, and a picture made a
// tenth of its size: beside the result, a few rows filtered across (as many
// as one output row takes, 16 bytes a pixel) and the weights, not the whole
// picture filtered across.
TEST(PictureResamplerTest, WorksAFewRowsAtATime)
{
    struct Size {
        int width, height, targetWidth, targetHeight;
        std::size_t rowsTaken;
    };
    for (const Size& s : {Size{480, 800, 420, 700, 3}, Size{720, 720, 72, 72, 21}}) {
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(s.width) * s.height, grey(90));
        std::size_t working = 0;
        const std::vector<std::uint32_t> resized =
            PictureResampler::resize(pixels, s.width, s.height, s.targetWidth, s.targetHeight, &working);
        ASSERT_EQ(resized.size(), static_cast<std::size_t>(s.targetWidth) * s.targetHeight);
        EXPECT_EQ(resized.front(), grey(90));
        const std::size_t rows = s.rowsTaken * s.targetWidth * 16;
        const std::size_t weights = (s.targetWidth + s.targetHeight) * (s.rowsTaken + 1) * 16;
        EXPECT_LE(working, rows + weights) << s.width << " x " << s.height;
        EXPECT_LT(working, static_cast<std::size_t>(s.targetWidth) * s.height * 16 / 20);
    }
}

} // namespace
