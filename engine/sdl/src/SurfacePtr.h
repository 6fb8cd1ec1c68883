#pragma once

#include <SDL.h>

#include <memory>

namespace mw::sdl {

// An SDL surface owned by a unique_ptr, freed with SDL_FreeSurface.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace mw::sdl
