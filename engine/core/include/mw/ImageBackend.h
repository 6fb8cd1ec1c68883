#pragma once

#include "mw/ImageData.h"
#include "mw/TextureHandle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace mw {

// The platform's image codec and texture factory: decodes encoded picture files
// (PNG, JPEG), saves pictures, and turns decoded pixels into backend textures.
// Implemented by the SDL layer; HeadlessImageBackend serves tests.
class ImageBackend {
public:
    virtual ~ImageBackend() = default;

    // Decodes the bytes of a picture file into out; false (and out left empty)
    // when they are not a picture it can read. Must never crash on bad input.
    virtual bool decode(const std::uint8_t* bytes, std::size_t size, ImageData& out) = 0;
    // Writes the picture as a PNG file; dropAlpha writes RGB. False on failure.
    virtual bool savePng(const ImageData& image, const std::string& path, bool dropAlpha) = 0;
    // A backend texture of the picture, or null when there is nothing to upload
    // (an empty picture, or a headless backend).
    virtual std::unique_ptr<TextureHandle> createTexture(const ImageData& image) = 0;
};

} // namespace mw
