#pragma once

#include "mw/Color4B.h"
#include "mw/Rect.h"
#include "mw/Size.h"
#include "mw/Vec2.h"

#include <array>

namespace mw {

class Texture2D;

// What a frame is drawn into: the window in pixels and how design points map to it.
// A design point p lands on pixel ((p.x - visibleOrigin.x) * scaleX,
// frameSize.height - (p.y - visibleOrigin.y) * scaleY).
struct FrameInfo {
    Size frameSize;     // pixels
    Size visibleSize;   // design points
    Vec2 visibleOrigin; // design points
    float scaleX = 1;
    float scaleY = 1;
    Color4B clearColor = Color4B::BLACK;
};

// One textured quad. source is the texture's pixel rectangle (origin at the
// picture's top-left, y down). corners are where the source's corners land, in
// world design points (y up): bottom-left, bottom-right, top-right, top-left of
// the picture as it is meant to be seen; any 2D affine map (rotation, negative
// scale, flip) shows in them. color tints the texture (multiplied) and its alpha is
// the opacity. A null texture draws a solid quad of color.
struct RenderQuad {
    const Texture2D* texture = nullptr;
    Rect source;
    std::array<Vec2, 4> corners;
    Color4B color = Color4B::WHITE;
};

// The platform's drawing surface. The Director calls beginFrame, then drawQuad in
// painting order (back to front), setClip as transitions need, then endFrame.
// Implemented by the SDL layer; NullRenderDevice records quads for tests.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual void beginFrame(const FrameInfo& frame) = 0;
    virtual void drawQuad(const RenderQuad& quad) = 0;
    // Limits later quads to rect (world design points); null lifts the limit.
    virtual void setClip(const Rect* rect) = 0;
    virtual void endFrame() = 0;
    // Whether the next frame must be drawn even when the scene drew the same
    // quads (a device that keeps its picture while nothing changes says no
    // unless it lost its picture).
    virtual bool needsFrame() const { return true; }
};

} // namespace mw
