#pragma once

#include "mw/Ref.h"
#include "mw/Size.h"
#include "mw/Vec2.h"

#include <string>

namespace mw {

// How the design resolution fills the frame. FixedHeight: the design height fills
// the frame's height and the design width follows the frame's aspect ratio
// (visible origin (0, 0)). FitDesign: the whole design area is always visible
// and the frame's extra extent widens the visible area around it: on a frame
// at least as wide as the design's shape as FixedHeight; on a taller one the
// design width fills the frame's width and the visible height grows, as much
// below the design area as above it (visible origin (0, -growth / 2)).
enum class ResolutionPolicy { FixedHeight, FitDesign };

// The window the game is shown in: its title and frame size in pixels, and the
// design resolution laid over it. The core View has no window (headless); the SDL
// layer derives a windowed one. Without a design resolution the design size is the
// frame size.
class View : public Ref {
public:
    static View* create(const std::string& title, const Size& frameSize);
    virtual bool init(const std::string& title, const Size& frameSize);

    const std::string& getTitle() const { return _title; }
    virtual void setFrameSize(const Size& frameSize);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy (width widened or narrowed to the frame's aspect).
    Size getDesignResolutionSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame pixels per design point.
    float getScaleX() const;
    float getScaleY() const;
    // A frame pixel (y down from the top) as a world design point (y up).
    Vec2 frameToDesign(const Vec2& framePixel) const;

private:
    std::string _title;
    Size _frameSize;
    Size _requestedDesignSize;
    ResolutionPolicy _policy = ResolutionPolicy::FixedHeight;
};

} // namespace mw
