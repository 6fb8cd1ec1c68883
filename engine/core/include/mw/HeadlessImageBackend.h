#pragma once

#include "mw/ImageBackend.h"

namespace mw {

// An image codec for runs without a platform: it reads the width and height of
// PNG and JPEG files from their headers (no pixels), saves nothing and makes no
// backend textures. Anything else, or a size the limits do not admit, fails to
// decode.
class HeadlessImageBackend : public ImageBackend {
public:
    using ImageBackend::decode;
    bool decode(const std::uint8_t* bytes, std::size_t size, ImageData& out, const ImageLimits& limits) override;
    bool savePng(const ImageData& image, const std::string& path, bool dropAlpha) override;
    std::unique_ptr<TextureHandle> createTexture(const ImageData& image) override;
};

} // namespace mw
