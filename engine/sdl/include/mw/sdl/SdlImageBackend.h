#pragma once

#include "mw/ImageBackend.h"

struct SDL_Renderer;

namespace mw::sdl {

// Decodes PNG and JPEG pictures with SDL_image, saves PNG files, and uploads
// pictures as textures of one SDL renderer. Bytes that do not decode (another
// format, a PNG cut short, or a picture larger than kLargestSide on a side,
// refused from its header before decoding) give an empty picture and a log
// line.
class SdlImageBackend final : public ImageBackend {
public:
    static constexpr int kLargestSide = 16384;

    explicit SdlImageBackend(SDL_Renderer* renderer);

    bool decode(const std::uint8_t* bytes, std::size_t size, ImageData& out) override;
    bool savePng(const ImageData& image, const std::string& path, bool dropAlpha) override;
    std::unique_ptr<TextureHandle> createTexture(const ImageData& image) override;

private:
    SDL_Renderer* renderer_;
};

} // namespace mw::sdl
