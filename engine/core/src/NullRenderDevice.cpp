/*
 * Records quads instead of drawing them, each with the clip in force at that moment; endFrame
 * turns the recording into the last frame.
 */
#include "mw/NullRenderDevice.h"

#include <utility>

namespace mw {

void NullRenderDevice::beginFrame(const FrameInfo& frame)
{
    _frameInfo = frame;
    _current.clear();
    _clip.reset();
}

void NullRenderDevice::drawQuad(const RenderQuad& quad)
{
    _current.push_back({quad, _clip});
}

void NullRenderDevice::setClip(const Rect* rect)
{
    if (rect)
        _clip = *rect;
    else
        _clip.reset();
}

void NullRenderDevice::endFrame()
{
    _lastFrame = std::move(_current);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    _current.clear();
    ++_framesDrawn;
}

} // namespace mw
