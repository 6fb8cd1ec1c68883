#pragma once

#include "mw/RenderDevice.h"

#include <optional>
#include <vector>

namespace mw {

// A drawing surface that draws nothing and keeps the quads of the last frame (with
// the clip in force for each), so tests can check what would be painted and in
// which order.
class NullRenderDevice : public RenderDevice {
public:
    struct DrawnQuad {
        RenderQuad quad;
        std::optional<Rect> clip;
    };

    void beginFrame(const FrameInfo& frame) override;
    void drawQuad(const RenderQuad& quad) override;
    void setClip(const Rect* rect) override;
    void endFrame() override;

    const std::vector<DrawnQuad>& getLastFrame() const { return _lastFrame; }
    const FrameInfo& getLastFrameInfo() const { return _frameInfo; }
    unsigned long getFramesDrawn() const { return _framesDrawn; }

private:
    std::vector<DrawnQuad> _current;
    std::vector<DrawnQuad> _lastFrame;
    std::optional<Rect> _clip;
    FrameInfo _frameInfo;
    unsigned long _framesDrawn = 0;
};

} // namespace mw
