#pragma once

// The game's launcher icon, drawn from the bubble artwork at every usual
// size of the desktop's hicolor icon theme: three touching bubbles stacked as
// a small pyramid, or, at the sizes too small for three, the top bubble alone.
// Pictures are square, transparent around the bubbles, and named as an icon
// theme lays them out ("hicolor/48x48/apps/marblewick.png").

#include "tools/assetgen/BubbleArt.h"
#include "tools/assetgen/NamedPicture.h"

#include <array>

namespace assetgen {

class IconArt {
public:
    static constexpr std::array<int, 9> kSizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    // Below this size the icon is one bubble.
    static constexpr int kSmallestPyramid = 32;

    explicit IconArt(const BubbleArt& bubbles) : _bubbles(bubbles) {}

    PictureList pictures() const;
    Canvas icon(int pixels) const;

private:
    // Bubble `kind` with its top-left corner at (x, y) and the given diameter.
    void placeBubble(cairo_t* cr, int kind, double x, double y, double diameter) const;

    const BubbleArt& _bubbles;
};

} // namespace assetgen
