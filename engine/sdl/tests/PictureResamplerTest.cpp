// Pictures resized once for drawing: averaged when made smaller, interpolated
// when made larger, with transparent pixels leaving no dark fringe.

#include "mw/sdl/PictureResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

// The filter as defined, in double precision: each output pixel weighs the
// source pixels under a tent one output pixel wide on each axis (at least one
// source pixel), premultiplied by alpha.
std::vector<std::uint32_t> tentFiltered(const std::vector<std::uint32_t>& pixels, int width, int height,
                                        int targetWidth, int targetHeight)
{
    const auto weightsFor = [](int source, int target, int out) {
        const double scale = static_cast<double>(target) / source;
        const double radius = std::max(1.0, 1.0 / scale);
        const double centre = (out + 0.5) / scale - 0.5;
        std::vector<double> weights(static_cast<std::size_t>(source));
        for (int at = 0; at < source; ++at) {
            weights[static_cast<std::size_t>(at)] = std::max(0.0, 1.0 - std::fabs(at - centre) / radius);
        }
        return weights;
    };
    std::vector<std::uint32_t> result;
    for (int y = 0; y < targetHeight; ++y) {
        const std::vector<double> down = weightsFor(height, targetHeight, y);
        for (int x = 0; x < targetWidth; ++x) {
            const std::vector<double> across = weightsFor(width, targetWidth, x);
            double sum[4] = {};
            double total = 0;
            for (int sy = 0; sy < height; ++sy) {
                for (int sx = 0; sx < width; ++sx) {
                    const double w = down[static_cast<std::size_t>(sy)] * across[static_cast<std::size_t>(sx)];
                    const std::uint32_t p = pixels[static_cast<std::size_t>(sy) * width + sx];
                    const double alpha = (p >> 24) / 255.0;
                    sum[0] += w * alpha;
                    for (int c = 1; c < 4; ++c) {
                        sum[c] += w * alpha * ((p >> (24 - 8 * c)) & 0xff);
                    }
                    total += w;
                }
            }
            const double alpha = sum[0] / total;
            std::uint32_t pixel = static_cast<std::uint32_t>(std::lround(alpha * 255)) << 24;
            for (int c = 1; c < 4; ++c) {
                const double value = alpha > 0 ? sum[c] / total / alpha : 0;
                pixel |= static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L)) << (24 - 8 * c);
            }
            result.push_back(pixel);
        }
    }
    return result;
}

// A picture with edges, gradients and every alpha: a bubble-like disc with a
// soft rim over a checkerboard of colours, half of it see-through.
std::vector<std::uint32_t> testPicture(int width, int height)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = x - width / 2.0;
            const double dy = y - height / 2.0;
            const double rim = std::clamp(width / 2.5 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
            const bool check = ((x / 3) + (y / 3)) % 2 == 0;
            const auto alpha = static_cast<std::uint32_t>(y < height / 2 ? 255 : std::lround(255 * rim));
            const std::uint32_t red = check ? 240u : static_cast<std::uint32_t>(x * 255 / width);
            const std::uint32_t green = static_cast<std::uint32_t>(y * 255 / height);
            const std::uint32_t blue = check ? 20u : 200u;
            pixels.push_back(alpha << 24 | red << 16 | green << 8 | blue);
        }
    }
    return pixels;
}

int channelDifference(std::uint32_t a, std::uint32_t b, int shift)
{
    return std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
}

// Worked in fixed point, the pictures stay within one level of the filter's
// exact result in alpha, and within two in every colour of a pixel at least a
// sixteenth opaque (the colour of a nearly clear pixel hardly shows).
TEST(PictureResamplerTest, StaysWithinALevelOrTwoOfTheExactFilter)
{
    struct Size {
        int width, height, targetWidth, targetHeight;
    };
    for (const Size& s : {Size{72, 72, 31, 31}, Size{72, 72, 32, 32}, Size{96, 160, 84, 140}, Size{60, 60, 6, 6},
                          Size{20, 12, 47, 30}}) {
        const std::vector<std::uint32_t> pixels = testPicture(s.width, s.height);
        const std::vector<std::uint32_t> resized =
            PictureResampler::resize(pixels, s.width, s.height, s.targetWidth, s.targetHeight);
        const std::vector<std::uint32_t> exact = tentFiltered(pixels, s.width, s.height, s.targetWidth, s.targetHeight);
        ASSERT_EQ(resized.size(), exact.size());
        int alphaOff = 0;
        int colourOff = 0;
        for (std::size_t i = 0; i < exact.size(); ++i) {
            alphaOff = std::max(alphaOff, channelDifference(resized[i], exact[i], 24));
            if ((exact[i] >> 24) >= 16) {
                for (int shift : {16, 8, 0}) {
                    colourOff = std::max(colourOff, channelDifference(resized[i], exact[i], shift));
                }
            }
        }
        EXPECT_LE(alphaOff, 1) << s.width << " x " << s.height << " to " << s.targetWidth << " x " << s.targetHeight;
        EXPECT_LE(colourOff, 2) << s.width << " x " << s.height << " to " << s.targetWidth << " x " << s.targetHeight;
    }
}

// The game's background, 480 x 800 made 420 x 700, and a picture made a
// tenth of its size: beside the result, a few rows filtered across (as many
// as one output row takes, 8 bytes a pixel in fixed point where floats took
// 16) and the weights (2 bytes each, one table for both axes of a square
// picture made square), not the whole picture filtered across.
TEST(PictureResamplerTest, WorksAFewRowsAtATimeInFixedPoint)
{
    struct Size {
        int width, height, targetWidth, targetHeight;
        std::size_t rowsTaken;
        std::size_t floatWorkingBytes; // as the float rows and a float table an axis took
    };
    for (const Size& s : {Size{480, 800, 420, 700, 3, 48316}, Size{720, 720, 72, 72, 21, 36864}}) {
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(s.width) * s.height, grey(90));
        std::size_t working = 0;
        const std::vector<std::uint32_t> resized =
            PictureResampler::resize(pixels, s.width, s.height, s.targetWidth, s.targetHeight, &working);
        ASSERT_EQ(resized.size(), static_cast<std::size_t>(s.targetWidth) * s.targetHeight);
        EXPECT_EQ(resized.front(), grey(90));
        const std::size_t rows = s.rowsTaken * s.targetWidth * 8 + s.rowsTaken * sizeof(int);
        const bool square = s.width == s.height && s.targetWidth == s.targetHeight;
        const std::size_t axes = square ? 1 : 2;
        const std::size_t weights = axes * s.targetWidth * (s.rowsTaken * 2 + 24);
        EXPECT_LE(working, rows + weights) << s.width << " x " << s.height;
        EXPECT_LT(working, s.floatWorkingBytes * 7 / 10) << s.width << " x " << s.height;
    }
}

} // namespace
