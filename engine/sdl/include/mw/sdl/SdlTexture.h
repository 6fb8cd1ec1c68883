#pragma once

#include "mw/TextureHandle.h"

struct SDL_Texture;

namespace mw::sdl {

// An SDL texture behind an engine texture; owns it and destroys it with itself.
class SdlTexture final : public TextureHandle {
public:
    explicit SdlTexture(SDL_Texture* texture) : texture_(texture) {}
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    SDL_Texture* get() const { return texture_; }

private:
    SDL_Texture* texture_;
};

} // namespace mw::sdl
