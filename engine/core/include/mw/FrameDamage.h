#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mw {

// What changed between two frames of painted items, each item known only by
// a key of what it paints (equal keys paint the same pixels), so that every
// kind of change counts: an item moved, scaled, turned, faded, tinted, given
// another frame or text, shown, hidden, added, removed or put in another
// order. The picture can differ from the one before only where an item that
// is gone was, where an item that came is, and where an item kept from the
// frame before now lies in another order among the kept ones; everywhere else
// the same items paint the same pixels in the same order.
//
// The kept items are a longest run of equal keys found in both frames in the
// same order; every other item is listed, as gone from the frame before and
// as come in the new one.
class FrameDamage {
public:
    // What one item paints, as numbers (words it does not need are zero).
    using Key = std::array<std::uint32_t, 20>;

    struct Changes {
        std::vector<std::size_t> gone; // indices into the frame before, ascending
        std::vector<std::size_t> came; // indices into the new frame, ascending
        bool none() const { return gone.empty() && came.empty(); }
    };

    static Changes between(const std::vector<Key>& before, const std::vector<Key>& now);
};

} // namespace mw
