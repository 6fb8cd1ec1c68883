#pragma once

// The game's launcher icon, drawn from the bubble artwork at every usual
// size of the desktop's hicolor icon theme: three touching bubbles stacked as
// a small pyramid, or, at the sizes too small for three, the top bubble alone.
// Pictures are square, transparent around the bubbles, and named as an icon
// theme lays them out ("hicolor/48x48/apps/marblewick.png"). The browser
// page's icons (webPictures, under "web/") add the home-screen sizes, a
// maskable icon (the pyramid inside the central circle that every mask keeps,
// on the sky's colour to the edges), an opaque touch icon and a favicon.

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

    // The sky's colour behind the maskable and touch icons (the page's theme colour).
    static constexpr Rgb kSky = Rgb::hex(0x7cc8f0);
    // The share of a maskable icon's width kept by every mask: a centred circle of 80 %.
    static constexpr double kMaskableSafeShare = 0.8;

    PictureList pictures() const;
    PictureList webPictures() const;
    Canvas icon(int pixels) const;

private:
    // The icon of `share` of the width, centred on the sky's colour.
    Canvas onSky(int pixels, double share) const;
    // Bubble `kind` with its top-left corner at (x, y) and the given diameter.
    void placeBubble(cairo_t* cr, int kind, double x, double y, double diameter) const;

    const BubbleArt& _bubbles;
};

} // namespace assetgen
