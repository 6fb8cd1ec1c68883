#pragma once

#include <SDL.h>

#include <string>

namespace mw::sdl {

// Writes the surface as a PNG file, beside the path first and put in its
// place only once whole: SDL_image's writer reports no failed write (a full
// disk leaves a short file). False, with SDL's error set or the file left
// out, when it could not be written whole.
bool savePngFile(SDL_Surface* surface, const std::string& path);

} // namespace mw::sdl
