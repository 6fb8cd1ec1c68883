#pragma once

#include "mw/Color4B.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace mw {
class Texture2D;
}

// Pictures for the SDL tests: textures made from pixels through the engine's
// installed image backend, and screenshots read back pixel by pixel.
namespace test_pictures {

// A w x h texture whose four quarters (seen the right way up) have the
// colours given: top-left, top-right, bottom-left, bottom-right.
mw::Texture2D* quarteredTexture(int w, int h, mw::Color4B topLeft, mw::Color4B topRight, mw::Color4B bottomLeft,
                                mw::Color4B bottomRight);

// A decoded PNG file in ARGB8888, freed with SDL_FreeSurface.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
Picture load(const std::string& path);
mw::Color4B pixelAt(const SDL_Surface& picture, int x, int y);

// A fresh file name in the test's temporary folder.
std::string temporaryPath(const std::string& name);

} // namespace test_pictures
