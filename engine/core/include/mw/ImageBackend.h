#pragma once

#include "mw/ImageData.h"
#include "mw/ImageLimits.h"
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
    // when they are not a picture it can read, declare a size the limits do
    // not admit, or cannot be held in memory. Must never crash or throw on bad
    // input, and may be called from any thread.
    virtual bool decode(const std::uint8_t* bytes, std::size_t size, ImageData& out, const ImageLimits& limits) = 0;
    // The same within the limits of the packaged assets.
    bool decode(const std::uint8_t* bytes, std::size_t size, ImageData& out)
    {
        return decode(bytes, size, out, ImageLimits{});
    }
    // Writes the picture as a PNG file; dropAlpha writes RGB. False on failure.
    virtual bool savePng(const ImageData& image, const std::string& path, bool dropAlpha) = 0;
    // A backend texture of the picture, or null when there is nothing to upload
    // (an empty picture, or a headless backend).
    virtual std::unique_ptr<TextureHandle> createTexture(const ImageData& image) = 0;
};

} // namespace mw
