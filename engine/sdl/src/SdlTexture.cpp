#include "mw/sdl/SdlTexture.h"

#include <SDL.h>

#include <atomic>

namespace mw::sdl {

namespace {

std::atomic<unsigned long> nextSerial{1};

} // namespace

SdlTexture::SdlTexture(SDL_Texture* texture, bool opaque)
    : texture_(texture), opaque_(opaque), serial_(nextSerial.fetch_add(1)) {}

SdlTexture::~SdlTexture() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

} // namespace mw::sdl
