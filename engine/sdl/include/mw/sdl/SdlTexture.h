#pragma once

#include "mw/TextureHandle.h"

struct SDL_Texture;

namespace mw::sdl {

// An SDL texture behind an engine texture; owns it and destroys it with itself.
// An opaque texture (no pixel less than fully opaque) may be copied without
// blending when it is drawn at full opacity. Each texture has a serial number
// of its own, never given to another one, so copies made from it can be found
// again without mistaking a later texture at the same address for it.
class SdlTexture final : public TextureHandle {
public:
    explicit SdlTexture(SDL_Texture* texture, bool opaque = false);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    SDL_Texture* get() const { return _texture; }
    bool isOpaque() const { return _opaque; }
    unsigned long serial() const { return _serial; }

private:
    SDL_Texture* _texture;
    bool _opaque;
    unsigned long _serial;
};

} // namespace mw::sdl
