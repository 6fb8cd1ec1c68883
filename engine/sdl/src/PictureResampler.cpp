/*
 * Resizes an ARGB picture with a triangle filter, first along the rows and then down the columns.
 * The weights for each axis are worked out once and reused for every row or column. Between the
 * two passes the pixels stay as premultiplied floats, so rounding happens once, at the end, and
 * the colour of transparent pixels does not bleed into their neighbours.
 */
#include "mw/sdl/PictureResampler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mw::sdl {

namespace {

// The source pixels one output pixel takes along an axis, and their weights
// (summing to 1).
struct Taps {
    // The source index that weights[0] belongs to; the others follow it one by one.
    int first = 0;
    std::vector<float> weights;
};

std::vector<Taps> tapsFor(int sourceLength, int targetLength)
{
    const double scale = static_cast<double>(targetLength) / sourceLength;
    // Shrinking widens the filter so that every source pixel counts; enlarging keeps it at one
    // pixel, which is linear interpolation.
    const double radius = std::max(1.0, 1.0 / scale); // in source pixels
    std::vector<Taps> all(static_cast<std::size_t>(targetLength));
    for (int out = 0; out < targetLength; ++out) {
        // Pixel centres lie at half positions, hence the two halves. Taking 4 pixels to 2, the
        // scale is 0.5 and the radius 2; output 0 has its centre at 0.5 and takes pixels 0 to 2
        // with weights 0.75, 0.75 and 0.25.
        const double centre = (out + 0.5) / scale - 0.5;
        const int first = std::max(0, static_cast<int>(std::ceil(centre - radius)));
        const int last = std::min(sourceLength - 1, static_cast<int>(std::floor(centre + radius)));
        Taps& taps = all[static_cast<std::size_t>(out)];
        double total = 0;
        for (int at = first; at <= last; ++at) {
            const double weight = std::max(0.0, 1.0 - std::fabs(at - centre) / radius);
            taps.weights.push_back(static_cast<float>(weight));
            total += weight;
        }
        if (total <= 0) { // only at the very edge of a tiny source: take the nearest pixel
            const int nearest = std::clamp(static_cast<int>(std::lround(centre)), 0, sourceLength - 1);
            taps.first = nearest;
            taps.weights.assign(1, 1.0f);
            continue;
        }
        taps.first = first;
        // The raw weights rarely sum to 1, both when shrinking and where the picture's edge cuts
        // the filter off. Dividing by their total keeps the brightness even: the 1.75 of the
        // example above gives about 0.43, 0.43 and 0.14.
        for (float& weight : taps.weights) {
            weight = static_cast<float>(weight / total);
        }
    }
    return all;
}

// A pixel as premultiplied floats: alpha, then red, green and blue times alpha.
using Premultiplied = std::array<float, 4>;

// Alpha is scaled to 0..1 while the colours stay within 0..255, which unpremultiply() relies on.
Premultiplied premultiply(std::uint32_t pixel)
{
    const float alpha = static_cast<float>(pixel >> 24) / 255.0f;
    return {alpha, static_cast<float>((pixel >> 16) & 0xff) * alpha, static_cast<float>((pixel >> 8) & 0xff) * alpha,
            static_cast<float>(pixel & 0xff) * alpha};
}

std::uint32_t unpremultiply(const Premultiplied& p)
{
    const float alpha = std::clamp(p[0], 0.0f, 1.0f);
    const auto channel = [alpha](float value) {
        // A fully transparent pixel has no colour to recover, so it becomes 0 instead of dividing
        // by zero.
        return alpha > 0 ? static_cast<std::uint32_t>(std::clamp(std::lround(value / alpha), 0L, 255L)) : 0u;
    };
    const auto a = static_cast<std::uint32_t>(std::lround(alpha * 255.0f));
    return a << 24 | channel(p[1]) << 16 | channel(p[2]) << 8 | channel(p[3]);
}

} // namespace

// Expects rows packed without padding. A size that is not positive, or fewer pixels than width
// times height, gives an empty result.
std::vector<std::uint32_t> PictureResampler::resize(const std::vector<std::uint32_t>& pixels, int width, int height,
                                                    int targetWidth, int targetHeight)
{
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * height) {
        return {};
    }
    const std::vector<Taps> across = tapsFor(width, targetWidth);
    const std::vector<Taps> down = tapsFor(height, targetHeight);
    // Across first, into premultiplied rows of the target width.
    std::vector<Premultiplied> rows(static_cast<std::size_t>(targetWidth) * height);
    // Every source row is kept at the target width, since the second pass may need any of them.
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < targetWidth; ++x) {
            const Taps& taps = across[static_cast<std::size_t>(x)];
            Premultiplied sum{};
            for (std::size_t i = 0; i < taps.weights.size(); ++i) {
                const Premultiplied p = premultiply(row[taps.first + static_cast<int>(i)]);
                for (std::size_t c = 0; c < 4; ++c) {
                    sum[c] += p[c] * taps.weights[i];
                }
            }
            rows[static_cast<std::size_t>(y) * targetWidth + x] = sum;
        }
    }
    std::vector<std::uint32_t> result(static_cast<std::size_t>(targetWidth) * targetHeight);
    for (int y = 0; y < targetHeight; ++y) {
        const Taps& taps = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < targetWidth; ++x) {
            Premultiplied sum{};
            for (std::size_t i = 0; i < taps.weights.size(); ++i) {
                const Premultiplied& p =
                    rows[static_cast<std::size_t>(taps.first + static_cast<int>(i)) * targetWidth + x];
                for (std::size_t c = 0; c < 4; ++c) {
                    sum[c] += p[c] * taps.weights[i];
                }
            }
            result[static_cast<std::size_t>(y) * targetWidth + x] = unpremultiply(sum);
        }
    }
    return result;
}

} // namespace mw::sdl
