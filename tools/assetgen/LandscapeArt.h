#pragma once

// The full-screen backgrounds, 480 x 800: the home forest with the game's
// name ("Graphics/background_home.png", also behind the loading and level
// select screens) and the calmer, darker clearing behind the board
// ("Graphics/background_gameplay.jpg", and the same picture as
// "Graphics/background_gameplay.png" for the map editor). The name is painted
// in the top band, right of where the maker's logo stands on the title screen.

#include "tools/assetgen/FontBook.h"
#include "tools/assetgen/NamedPicture.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

class LandscapeArt {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 800;

    explicit LandscapeArt(const FontBook& fonts) : _fonts(fonts) {}

    PictureList pictures() const;

private:
    Canvas homeForest() const;
    Canvas clearing() const;
    void treeLine(cairo_t* cr, ArtRandom& random, double baseY, double height, Rgb colour, int trees) const;
    void gameName(cairo_t* cr, double cx, double cy) const;

    const FontBook& _fonts;
};

} // namespace assetgen
