#pragma once

// The maker's pictures: the logo "texts/lumora.png" (240 x 120, shown at full
// size on the loading screen and at half size on the title screen) and the
// house-ad and more-apps pictures under "LumoraAd/": the gallery's one-pixel
// wide background and title bar, its back and load-more buttons, the row
// background (456 x 100, a row of 0.95 x 480 by 100 points) and its pressed
// highlight, the "FREE" badge and rating star, the spinners, and the launch
// ad's frame (336 x 560, 0.7 of the design size) and close button.

#include "tools/assetgen/FontBook.h"
#include "tools/assetgen/NamedPicture.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

class PromoArt {
public:
    explicit PromoArt(const FontBook& fonts) : _fonts(fonts) {}

    PictureList pictures() const;

private:
    Canvas logo() const;
    Canvas galleryBackground() const;
    Canvas titleBar() const;
    Canvas backButton(bool pressed) const;
    Canvas loadMore(bool pressed) const;
    Canvas spinner(int size) const;
    Canvas frame() const;
    Canvas closeButton() const;
    Canvas row(bool highlight) const;
    Canvas freeBadge() const;
    Canvas star() const;

    const FontBook& _fonts;
};

} // namespace assetgen
