#include "mw/FrameDamage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace mw {

namespace {

// A quad's contents as numbers: the texture's address, then every field's bits.
using Key = std::array<std::uint32_t, 20>;

std::uint32_t bitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

Key keyOf(const ClippedQuad& item)
{
    const RenderQuad& q = item.quad;
    const auto address = reinterpret_cast<std::uintptr_t>(q.texture);
    const Rect clip = item.clip.value_or(Rect());
    const Color4B& c = q.color;
    return {static_cast<std::uint32_t>(address >> 32),
            static_cast<std::uint32_t>(address),
            bitsOf(q.source.origin.x),
            bitsOf(q.source.origin.y),
            bitsOf(q.source.size.width),
            bitsOf(q.source.size.height),
            bitsOf(q.corners[0].x),
            bitsOf(q.corners[0].y),
            bitsOf(q.corners[1].x),
            bitsOf(q.corners[1].y),
            bitsOf(q.corners[2].x),
            bitsOf(q.corners[2].y),
            bitsOf(q.corners[3].x),
            bitsOf(q.corners[3].y),
            std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a,
            item.clip.has_value() ? 1u : 0u,
            bitsOf(clip.origin.x),
            bitsOf(clip.origin.y),
            bitsOf(clip.size.width),
            bitsOf(clip.size.height)};
}

// Indices of a frame's quads from first to end, in the order of their keys
// (equal keys in frame order).
std::vector<std::pair<Key, std::size_t>> sortedKeys(const std::vector<ClippedQuad>& frame, std::size_t first,
                                                    std::size_t end)
{
    std::vector<std::pair<Key, std::size_t>> keys;
    keys.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) keys.emplace_back(keyOf(frame[i]), i);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The positions in `values` of a longest strictly increasing run (patience sorting).
std::vector<bool> longestIncreasing(const std::vector<std::size_t>& values)
{
    std::vector<std::size_t> tails;  // positions in values: the smallest tail of each run length
    std::vector<std::size_t> previous(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&](std::size_t tail, std::size_t value) { return values[tail] < value; });
        previous[i] = at == tails.begin() ? values.size() : *(at - 1);
        if (at == tails.end()) tails.push_back(i);
        else *at = i;
    }
    std::vector<bool> kept(values.size(), false);
    for (std::size_t i = tails.empty() ? values.size() : tails.back(); i < values.size(); i = previous[i]) {
        kept[i] = true;
    }
    return kept;
}

} // namespace

bool FrameDamage::same(const ClippedQuad& a, const ClippedQuad& b)
{
    return keyOf(a) == keyOf(b);
}

FrameDamage::Changes FrameDamage::between(const std::vector<ClippedQuad>& before, const std::vector<ClippedQuad>& now)
{
    // Most frames keep nearly every quad: skip the equal runs at both ends.
    std::size_t first = 0;
    while (first < before.size() && first < now.size() && same(before[first], now[first])) ++first;
    std::size_t endBefore = before.size();
    std::size_t endNow = now.size();
    while (endBefore > first && endNow > first && same(before[endBefore - 1], now[endNow - 1])) {
        --endBefore;
        --endNow;
    }

    // Pair equal quads of the two middles, the n-th of a kind with the n-th.
    const auto oldKeys = sortedKeys(before, first, endBefore);
    const auto newKeys = sortedKeys(now, first, endNow);
    std::vector<std::pair<std::size_t, std::size_t>> pairs;  // (new index, old index)
    Changes changes;
    std::size_t o = 0;
    std::size_t n = 0;
    while (o < oldKeys.size() || n < newKeys.size()) {
        if (n == newKeys.size() || (o < oldKeys.size() && oldKeys[o].first < newKeys[n].first)) {
            changes.gone.push_back(oldKeys[o++].second);
        } else if (o == oldKeys.size() || newKeys[n].first < oldKeys[o].first) {
            changes.came.push_back(newKeys[n++].second);
        } else {
            pairs.emplace_back(newKeys[n++].second, oldKeys[o++].second);
        }
    }

    // Pairs out of their old order changed place among the kept quads.
    std::sort(pairs.begin(), pairs.end());
    std::vector<std::size_t> oldOrder;
    oldOrder.reserve(pairs.size());
    for (const auto& pair : pairs) oldOrder.push_back(pair.second);
    const std::vector<bool> kept = longestIncreasing(oldOrder);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!kept[i]) {
            changes.came.push_back(pairs[i].first);
            changes.gone.push_back(pairs[i].second);
        }
    }
    std::sort(changes.gone.begin(), changes.gone.end());
    std::sort(changes.came.begin(), changes.came.end());
    return changes;
}

} // namespace mw
