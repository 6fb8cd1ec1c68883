#include "mw/sdl/PictureResampler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mw::sdl {

namespace {

// The source pixels each output pixel takes along an axis: for output pixel
// k, count pixels from first, weighed by weights[at..at + count) (summing to
// 1). One table for every output pixel of the axis.
struct TapTable {
    struct Taps {
        int first = 0;
        int count = 0;
        std::size_t at = 0;
    };
    std::vector<Taps> taps;
    std::vector<float> weights;
    int mostTaps = 0;

    std::size_t bytes() const { return taps.size() * sizeof(Taps) + weights.size() * sizeof(float); }
};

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
            raw.push_back(static_cast<float>(weight));
            total += weight;
        }
        if (total <= 0) { // only at the very edge of a tiny source: take the nearest pixel
            taps.first = std::clamp(static_cast<int>(std::lround(centre)), 0, sourceLength - 1);
            taps.count = 1;
            table.weights.push_back(1.0f);
        } else {
            taps.first = first;
            taps.count = static_cast<int>(raw.size());
            for (const double weight : raw) {
                table.weights.push_back(static_cast<float>(static_cast<float>(weight) / total));
            }
        }
        table.mostTaps = std::max(table.mostTaps, taps.count);
    }
    return table;
}

// A pixel as premultiplied floats: alpha, then red, green and blue times alpha.
using Premultiplied = std::array<float, 4>;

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
        return alpha > 0 ? static_cast<std::uint32_t>(std::clamp(std::lround(value / alpha), 0L, 255L)) : 0u;
    };
    const auto a = static_cast<std::uint32_t>(std::lround(alpha * 255.0f));
    return a << 24 | channel(p[1]) << 16 | channel(p[2]) << 8 | channel(p[3]);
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
            const float* weights = _across.weights.data() + taps.at;
            Premultiplied sum{};
            for (int i = 0; i < taps.count; ++i) {
                const Premultiplied p = premultiply(source[taps.first + i]);
                for (std::size_t c = 0; c < 4; ++c) {
                    sum[c] += p[c] * weights[i];
                }
            }
            out[x] = sum;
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
    const TapTable across = tapsFor(width, targetWidth);
    const TapTable down = tapsFor(height, targetHeight);
    // Across first, a few rows at a time, then down.
    FilteredRows rows(pixels, width, across, down.mostTaps);
    std::vector<std::uint32_t> result(static_cast<std::size_t>(targetWidth) * targetHeight);
    std::vector<const Premultiplied*> taken(static_cast<std::size_t>(down.mostTaps));
    for (int y = 0; y < targetHeight; ++y) {
        const TapTable::Taps& taps = down.taps[static_cast<std::size_t>(y)];
        const float* weights = down.weights.data() + taps.at;
        for (int i = 0; i < taps.count; ++i) {
            taken[static_cast<std::size_t>(i)] = rows.row(taps.first + i);
        }
        for (int x = 0; x < targetWidth; ++x) {
            Premultiplied sum{};
            for (int i = 0; i < taps.count; ++i) {
                const Premultiplied& p = taken[static_cast<std::size_t>(i)][x];
                for (std::size_t c = 0; c < 4; ++c) {
                    sum[c] += p[c] * weights[i];
                }
            }
            result[static_cast<std::size_t>(y) * targetWidth + x] = unpremultiply(sum);
        }
    }
    if (workingBytes != nullptr) {
        *workingBytes = across.bytes() + down.bytes() + rows.bytes();
    }
    return result;
}

} // namespace mw::sdl
