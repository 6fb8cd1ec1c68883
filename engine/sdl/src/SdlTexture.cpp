/*
 * Owns one SDL texture until destruction, and numbers each wrapper built here from a shared atomic
 * counter that starts at 1.
 */
#include "mw/sdl/SdlTexture.h"

#include <SDL.h>

#include <atomic>

namespace mw::sdl {

namespace {

std::atomic<unsigned long> nextSerial{1};

} // namespace

SdlTexture::SdlTexture(SDL_Texture* texture, bool opaque)
    : _texture(texture),
      _opaque(opaque),
      _serial(nextSerial.fetch_add(1))
{
}

SdlTexture::~SdlTexture()
{
    if (_texture != nullptr) {
        SDL_DestroyTexture(_texture);
    }
}

} // namespace mw::sdl
