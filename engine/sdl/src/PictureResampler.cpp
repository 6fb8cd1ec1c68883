#include "mw/sdl/PictureResampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace mw::sdl {

namespace {

// Weights are fractions of kOne (12 fractional bits: a weighed sum of pixels
// of 16 bits stays within 32 bits, and even a sum of 20 pixels is off by
// less than one level of a channel).
constexpr int kWeightBits = 12;
constexpr std::uint32_t kOne = 1u << kWeightBits;
constexpr std::uint32_t kHalf = kOne / 2;

// The source pixels each output pixel takes along an axis: for output pixel
// k, count pixels from first, weighed by weights[at..at + count) (summing to
// kOne). One table for every output pixel of the axis.
struct TapTable {
    struct Taps {
        int first = 0;
        int count = 0;
        std::size_t at = 0;
    };
    std::vector<Taps> taps;
    std::vector<std::uint16_t> weights;
    int mostTaps = 0;

    std::size_t bytes() const { return taps.size() * sizeof(Taps) + weights.size() * sizeof(std::uint16_t); }
};

// Whole weights of kOne in all, each as near its share as can be: rounded,
// then what the rounding left over given to the largest.
void addWeights(const std::vector<double>& raw, double total, std::vector<std::uint16_t>& weights)
{
    const std::size_t at = weights.size();
    std::uint32_t sum = 0;
    for (const double weight : raw) {
        const auto whole = static_cast<std::uint16_t>(std::lround(weight / total * kOne));
        weights.push_back(whole);
        sum += whole;
    }
    const auto largest = std::max_element(weights.begin() + static_cast<long>(at), weights.end());
    *largest = static_cast<std::uint16_t>(*largest + kOne - sum);
}

TapTable tapsFor(int sourceLength, int targetLength)
{
    const double scale = static_cast<double>(targetLength) / sourceLength;
    const double radius = std::max(1.0, 1.0 / scale); // in source pixels
    TapTable table;
    table.taps.resize(static_cast<std::size_t>(targetLength));
    std::vector<double> raw;
    for (int out = 0; out < targetLength; ++out) {
        const double centre = (out + 0.5) / scale - 0.5;
        const int first = std::max(0, static_cast<int>(std::ceil(centre - radius)));
        const int last = std::min(sourceLength - 1, static_cast<int>(std::floor(centre + radius)));
        TapTable::Taps& taps = table.taps[static_cast<std::size_t>(out)];
        taps.at = table.weights.size();
        raw.clear();
        double total = 0;
        for (int at = first; at <= last; ++at) {
            const double weight = std::max(0.0, 1.0 - std::fabs(at - centre) / radius);
            raw.push_back(weight);
            total += weight;
        }
        if (total <= 0) { // only at the very edge of a tiny source: take the nearest pixel
            taps.first = std::clamp(static_cast<int>(std::lround(centre)), 0, sourceLength - 1);
            taps.count = 1;
            table.weights.push_back(kOne);
        } else {
            taps.first = first;
            taps.count = static_cast<int>(raw.size());
            addWeights(raw, total, table.weights);
        }
        table.mostTaps = std::max(table.mostTaps, taps.count);
    }
    return table;
}

// A pixel premultiplied in 16 bits a channel: alpha times 255, then red,
// green and blue times alpha (each at most 255 * 255).
using Premultiplied = std::array<std::uint16_t, 4>;

Premultiplied premultiply(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    return {static_cast<std::uint16_t>(alpha * 255), static_cast<std::uint16_t>(((pixel >> 16) & 0xff) * alpha),
            static_cast<std::uint16_t>(((pixel >> 8) & 0xff) * alpha), static_cast<std::uint16_t>((pixel & 0xff) * alpha)};
}

std::uint32_t unpremultiply(const Premultiplied& p)
{
    const std::uint32_t alpha = p[0]; // alpha times 255
    const auto channel = [alpha](std::uint32_t value) {
        return alpha > 0 ? std::min(255u, (value * 255 + alpha / 2) / alpha) : 0u;
    };
    const std::uint32_t a = (alpha + 127) / 255;
    return a << 24 | channel(p[1]) << 16 | channel(p[2]) << 8 | channel(p[3]);
}

// The weighed sum of `count` pixels, back at their own scale, rounded.
template <typename PixelAt>
Premultiplied weighed(const std::uint16_t* weights, int count, PixelAt pixelAt)
{
    std::array<std::uint32_t, 4> sum{};
    for (int i = 0; i < count; ++i) {
        const Premultiplied p = pixelAt(i);
        for (std::size_t c = 0; c < 4; ++c) {
            sum[c] += p[c] * std::uint32_t{weights[i]};
        }
    }
    Premultiplied out{};
    for (std::size_t c = 0; c < 4; ++c) {
        out[c] = static_cast<std::uint16_t>((sum[c] + kHalf) >> kWeightBits);
    }
    return out;
}

// Source rows filtered across, to the target width, premultiplied: only as
// many as one output row takes, each kept in the slot of its row number.
class FilteredRows {
public:
    FilteredRows(const std::vector<std::uint32_t>& pixels, int width, const TapTable& across, int rows)
        : _pixels(pixels),
          _width(width),
          _across(across),
          _targetWidth(static_cast<int>(across.taps.size())),
          _rows(static_cast<std::size_t>(_targetWidth) * static_cast<std::size_t>(rows)),
          _rowOf(static_cast<std::size_t>(rows), -1)
    {
    }

    // Source row y filtered; rows are asked for in an order that never needs
    // one more than `rows` back.
    const Premultiplied* row(int y)
    {
        const std::size_t slot = static_cast<std::size_t>(y) % _rowOf.size();
        Premultiplied* out = _rows.data() + slot * static_cast<std::size_t>(_targetWidth);
        if (_rowOf[slot] != y) {
            filter(y, out);
            _rowOf[slot] = y;
        }
        return out;
    }

    std::size_t bytes() const { return _rows.size() * sizeof(Premultiplied) + _rowOf.size() * sizeof(int); }

private:
    void filter(int y, Premultiplied* out) const
    {
        const std::uint32_t* source = _pixels.data() + static_cast<std::size_t>(y) * _width;
        for (int x = 0; x < _targetWidth; ++x) {
            const TapTable::Taps& taps = _across.taps[static_cast<std::size_t>(x)];
            out[x] = weighed(_across.weights.data() + taps.at, taps.count,
                             [&](int i) { return premultiply(source[taps.first + i]); });
        }
    }

    const std::vector<std::uint32_t>& _pixels;
    int _width;
    const TapTable& _across;
    int _targetWidth;
    std::vector<Premultiplied> _rows;
    std::vector<int> _rowOf;
};

} // namespace

std::vector<std::uint32_t> PictureResampler::resize(const std::vector<std::uint32_t>& pixels, int width, int height,
                                                    int targetWidth, int targetHeight, std::size_t* workingBytes)
{
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * height) {
        return {};
    }
    // One table serves both axes when they are resized alike.
    const TapTable across = tapsFor(width, targetWidth);
    const bool alike = width == height && targetWidth == targetHeight;
    const std::optional<TapTable> ownDown = alike ? std::nullopt : std::optional(tapsFor(height, targetHeight));
    const TapTable& down = alike ? across : *ownDown;
    // Across first, a few rows at a time, then down.
    FilteredRows rows(pixels, width, across, down.mostTaps);
    std::vector<std::uint32_t> result(static_cast<std::size_t>(targetWidth) * targetHeight);
    std::vector<const Premultiplied*> taken(static_cast<std::size_t>(down.mostTaps));
    for (int y = 0; y < targetHeight; ++y) {
        const TapTable::Taps& taps = down.taps[static_cast<std::size_t>(y)];
        for (int i = 0; i < taps.count; ++i) {
            taken[static_cast<std::size_t>(i)] = rows.row(taps.first + i);
        }
        for (int x = 0; x < targetWidth; ++x) {
            result[static_cast<std::size_t>(y) * targetWidth + x] = unpremultiply(weighed(
                down.weights.data() + taps.at, taps.count, [&](int i) { return taken[static_cast<std::size_t>(i)][x]; }));
        }
    }
    if (workingBytes != nullptr) {
        *workingBytes = across.bytes() + (ownDown ? ownDown->bytes() : 0) + rows.bytes();
    }
    return result;
}

} // namespace mw::sdl
