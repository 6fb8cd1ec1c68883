/*
 * Keeps a picture's size in pixels, owns its backend handle and works out the size in points.
 */
#include "mw/Texture2D.h"

#include "mw/Create.h"
#include "mw/Director.h"

#include <utility>

namespace mw {

Texture2D* Texture2D::create(int pixelsWide, int pixelsHigh, std::unique_ptr<TextureHandle> handle)
{
    return makeObjectWith<Texture2D>([&](Texture2D& t) { return t.init(pixelsWide, pixelsHigh, std::move(handle)); });
}

Texture2D* Texture2D::createEmpty()
{
    return create(0, 0, nullptr);
}

bool Texture2D::init(int pixelsWide, int pixelsHigh, std::unique_ptr<TextureHandle> handle)
{
    // Negative sizes become 0, so the size in points cannot be negative either.
    _pixelsWide = pixelsWide > 0 ? pixelsWide : 0;
    _pixelsHigh = pixelsHigh > 0 ? pixelsHigh : 0;
    _handle = std::move(handle);
    return true;
}

Size Texture2D::getContentSize() const
{
    // Read on each call, so the result follows a changed factor: 1024 pixels at factor 2 are 512
    // points. A factor of zero or less counts as 1, which avoids dividing by zero.
    float factor = Director::getInstance()->getContentScaleFactor();
    if (factor <= 0) factor = 1;
    return {static_cast<float>(_pixelsWide) / factor, static_cast<float>(_pixelsHigh) / factor};
}

} // namespace mw
