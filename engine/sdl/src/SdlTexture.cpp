#include "mw/sdl/SdlTexture.h"

#include <SDL.h>

namespace mw::sdl {

SdlTexture::~SdlTexture() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

} // namespace mw::sdl
