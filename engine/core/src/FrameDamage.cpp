#include "mw/FrameDamage.h"

#include <algorithm>
#include <utility>

namespace mw {

namespace {

using Key = FrameDamage::Key;

// Indices of a frame's items from first to end, in the order of their keys
// (equal keys in frame order).
std::vector<std::pair<Key, std::size_t>> sortedKeys(const std::vector<Key>& frame, std::size_t first, std::size_t end)
{
    std::vector<std::pair<Key, std::size_t>> keys;
    keys.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        keys.emplace_back(frame[i], i);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Which of `values` make up a longest strictly increasing run (patience sorting).
std::vector<bool> longestIncreasing(const std::vector<std::size_t>& values)
{
    std::vector<std::size_t> tails; // positions in values: the smallest tail of each run length
    std::vector<std::size_t> previous(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&](std::size_t tail, std::size_t value) { return values[tail] < value; });
        previous[i] = at == tails.begin() ? values.size() : *(at - 1);
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<bool> kept(values.size(), false);
    for (std::size_t i = tails.empty() ? values.size() : tails.back(); i < values.size(); i = previous[i]) {
        kept[i] = true;
    }
    return kept;
}

} // namespace

FrameDamage::Changes FrameDamage::between(const std::vector<Key>& before, const std::vector<Key>& now)
{
    // Most frames keep nearly every item: skip the equal runs at both ends.
    std::size_t first = 0;
    while (first < before.size() && first < now.size() && before[first] == now[first]) {
        ++first;
    }
    std::size_t endBefore = before.size();
    std::size_t endNow = now.size();
    while (endBefore > first && endNow > first && before[endBefore - 1] == now[endNow - 1]) {
        --endBefore;
        --endNow;
    }

    // Pair equal items of the two middles, the n-th of a kind with the n-th.
    const auto oldKeys = sortedKeys(before, first, endBefore);
    const auto newKeys = sortedKeys(now, first, endNow);
    std::vector<std::pair<std::size_t, std::size_t>> pairs; // (new index, old index)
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

    // Pairs out of their old order changed place among the kept items.
    std::sort(pairs.begin(), pairs.end());
    std::vector<std::size_t> oldOrder;
    oldOrder.reserve(pairs.size());
    for (const auto& pair : pairs) {
        oldOrder.push_back(pair.second);
    }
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
