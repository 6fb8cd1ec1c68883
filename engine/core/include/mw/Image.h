#pragma once

#include "mw/ImageData.h"
#include "mw/ImageLimits.h"
#include "mw/Ref.h"

#include <cstddef>
#include <string>
#include <utility>

namespace mw {

// A decoded picture in memory (through the platform's ImageBackend). A picture
// that does not decode stays empty (size 0 x 0); nothing crashes.
class Image : public Ref {
public:
    static Image* create();

    bool init() { return true; }
    // Decodes an encoded picture (PNG, JPEG) within the limits (those of the
    // packaged assets unless given); false and empty when it cannot.
    bool initWithImageData(const unsigned char* data, std::size_t size, const ImageLimits& limits = {});
    // Takes a picture decoded already (by the ImageDecoder); false when it is empty.
    bool initWithDecodedImage(ImageData decoded);
    // Takes pixels decoded elsewhere (on another thread) as they are.
    void setData(ImageData data) { _data = std::move(data); }
    int getWidth() const { return _data.width; }
    int getHeight() const { return _data.height; }
    const ImageData& getData() const { return _data; }
    // Saves as PNG; isToRGB drops the alpha channel. False (and a log line) on failure.
    bool saveToFile(const std::string& path, bool isToRGB = true) const;

private:
    ImageData _data;
};

} // namespace mw
