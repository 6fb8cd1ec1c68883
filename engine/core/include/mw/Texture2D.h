#pragma once

#include "mw/Ref.h"
#include "mw/Size.h"
#include "mw/TextureHandle.h"

#include <memory>

namespace mw {

// A picture ready for drawing: its size in pixels and the backend's handle. An
// empty texture (width or height 0, no handle) is what a failed decode gives; it
// draws nothing. Content size is in design points (pixels / content scale factor).
class Texture2D : public Ref {
public:
    static Texture2D* create(int pixelsWide, int pixelsHigh, std::unique_ptr<TextureHandle> handle);
    static Texture2D* createEmpty();

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSize() const;
    bool isEmpty() const { return _pixelsWide <= 0 || _pixelsHigh <= 0; }
    // The backend object, or null (empty or headless texture).
    TextureHandle* getHandle() const { return _handle.get(); }

    bool init(int pixelsWide, int pixelsHigh, std::unique_ptr<TextureHandle> handle);

private:
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    std::unique_ptr<TextureHandle> _handle;
};

} // namespace mw
