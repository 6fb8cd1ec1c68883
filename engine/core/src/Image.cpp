/*
 * Holds one decoded picture, filled from encoded bytes through the Director's image backend or
 * from data decoded elsewhere. Both ways empty the old picture first, so a failed load leaves
 * nothing to save.
 */
#include "mw/Image.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/Log.h"

namespace mw {

Image* Image::create()
{
    return makeObject<Image>();
}

bool Image::initWithImageData(const unsigned char* data, std::size_t size, const ImageLimits& limits)
{
    _data = ImageData{};
    if (!data || size == 0) return false;
    ImageData decoded;
    if (!Director::getInstance()->getImageBackend().decode(data, size, decoded, limits)) return false;
    return initWithDecodedImage(std::move(decoded));
}

bool Image::initWithDecodedImage(ImageData decoded)
{
    // The new picture was passed by value, so clearing the old one cannot touch it.
    _data = ImageData{};
    if (decoded.isEmpty()) return false;
    _data = std::move(decoded);
    return true;
}

bool Image::saveToFile(const std::string& path, bool isToRGB) const
{
    if (_data.isEmpty() || !Director::getInstance()->getImageBackend().savePng(_data, path, isToRGB)) {
        log("cannot save picture to %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace mw
