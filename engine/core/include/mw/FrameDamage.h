#pragma once

#include "mw/ClippedQuad.h"

#include <cstddef>
#include <vector>

namespace mw {

// What changed between two frames of quads, found from the quads alone, so
// every kind of change counts: a node moved, scaled, turned, faded, tinted,
// given another frame or text, shown, hidden, added, removed or put in
// another order. The picture can differ from the one before only where a
// quad that is gone was, where a quad that came is, and where a quad kept
// from the frame before now lies in another order among the kept ones;
// everywhere else the same quads paint the same pixels in the same order.
//
// Quads compare by their exact contents (texture, source, corners, colour,
// clip; numbers bit for bit, so no value makes the comparison inconsistent).
// The kept quads are the longest run of equal quads found in both frames in
// the same order; every other quad is listed. A quad outside the visible
// area is listed like any other: the drawing side finds that it covers no
// pixel.
class FrameDamage {
public:
    struct Changes {
        std::vector<std::size_t> gone;  // indices into the frame before
        std::vector<std::size_t> came;  // indices into the new frame
        bool none() const { return gone.empty() && came.empty(); }
    };

    static Changes between(const std::vector<ClippedQuad>& before, const std::vector<ClippedQuad>& now);
    // Whether two quads paint the same, bit for bit.
    static bool same(const ClippedQuad& a, const ClippedQuad& b);
};

} // namespace mw
