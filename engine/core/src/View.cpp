/*
 * Maps between frame pixels and design units. The design size is worked out anew from the frame
 * size, the requested size and the policy at each call, so the setters can come in any order. The
 * visible origin, scales and frameToDesign build on that result.
 */
#include "mw/View.h"

#include "mw/Create.h"

namespace mw {

View* View::create(const std::string& title, const Size& frameSize)
{
    return makeObject<View>(title, frameSize);
}

bool View::init(const std::string& title, const Size& frameSize)
{
    _title = title;
    _frameSize = frameSize;
    return true;
}

void View::setFrameSize(const Size& frameSize)
{
    _frameSize = frameSize;
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    _requestedDesignSize = Size(width, height);
    _policy = policy;
}

Size View::getDesignResolutionSize() const
{
    // Until both sizes are positive, one design unit is one pixel.
    if (_requestedDesignSize.width <= 0 || _requestedDesignSize.height <= 0 || _frameSize.width <= 0 ||
        _frameSize.height <= 0)
        return _frameSize;
    // Compares the aspects by cross-multiplying. For a 960 x 640 design, a 1920 x 1440 frame is
    // taller and gives 960 x 720; 2560 x 1280 is not and gives 1280 x 640.
    const bool taller = _frameSize.height * _requestedDesignSize.width > _requestedDesignSize.height * _frameSize.width;
    if (_policy == ResolutionPolicy::FitDesign && taller) {
        // The design width fills the frame, the height follows its aspect.
        const float scale = _frameSize.width / _requestedDesignSize.width;
        return {_requestedDesignSize.width, _frameSize.height / scale};
    }
    // The design height fills the frame, the width follows its aspect.
    const float scale = _frameSize.height / _requestedDesignSize.height;
    return {_frameSize.width / scale, _requestedDesignSize.height};
}

Size View::getVisibleSize() const
{
    return getDesignResolutionSize();
}

Vec2 View::getVisibleOrigin() const
{
    const Size design = getDesignResolutionSize();
    if (_policy != ResolutionPolicy::FitDesign || _requestedDesignSize.height <= 0 ||
        design.height <= _requestedDesignSize.height) {
        return Vec2::ZERO;
    }
    // Extra height is split evenly above and below: 720 against 640 gives y = -40.
    return {0, -(design.height - _requestedDesignSize.height) / 2};
}

float View::getScaleX() const
{
    Size design = getDesignResolutionSize();
    return design.width > 0 ? _frameSize.width / design.width : 1;
}

float View::getScaleY() const
{
    Size design = getDesignResolutionSize();
    return design.height > 0 ? _frameSize.height / design.height : 1;
}

Vec2 View::frameToDesign(const Vec2& framePixel) const
{
    Vec2 origin = getVisibleOrigin();
    // Frame y runs downwards, design y upwards. In the 1920 x 1440 example pixel (0, 0) becomes
    // (0, -40 + 1440 / 2) = (0, 680).
    return {origin.x + framePixel.x / getScaleX(), origin.y + (_frameSize.height - framePixel.y) / getScaleY()};
}

} // namespace mw
