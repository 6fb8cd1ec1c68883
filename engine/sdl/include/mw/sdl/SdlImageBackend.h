#pragma once

#include "mw/ImageBackend.h"

struct SDL_Renderer;

namespace mw::sdl {

// Decodes PNG and JPEG pictures with SDL_image, saves PNG files, and uploads
// pictures as textures of one SDL renderer. Bytes that do not decode (another
// format, a PNG cut short, a picture beyond the limits asked for, refused from
// its header before decoding, or one that memory cannot hold) give an empty
// picture and a log line.
class SdlImageBackend final : public ImageBackend {
public:
    explicit SdlImageBackend(SDL_Renderer* renderer);

    using ImageBackend::decode;
    bool decode(const std::uint8_t* bytes, std::size_t size, ImageData& out, const ImageLimits& limits) override;
    bool savePng(const ImageData& image, const std::string& path, bool dropAlpha) override;
    std::unique_ptr<TextureHandle> createTexture(const ImageData& image) override;

private:
    SDL_Renderer* _renderer;
};

} // namespace mw::sdl
