#pragma once

#include "mw/RenderDevice.h"
#include "mw/sdl/Letterbox.h"

#include <string>

struct SDL_Renderer;

namespace mw::sdl {

// Draws the engine's quads through an SDL renderer, a window's or an
// off-screen surface's alike. Design points become frame pixels through the
// frame's scales, then output pixels through the letterbox (identity unless
// the window was resized). A quad that is a rectangle on screen (any
// rotation, mirrored or not) goes through SDL_RenderCopyExF, any other shape
// (a rotated child of an unevenly scaled parent) through SDL_RenderGeometry.
// endFrame leaves the picture in the renderer: present() shows it, and
// saveScreenshot() writes it as a PNG file.
class SdlRenderDevice final : public RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer);

    void beginFrame(const FrameInfo& frame) override;
    void drawQuad(const RenderQuad& quad) override;
    void setClip(const Rect* rect) override;
    void endFrame() override;

    void setLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
    void present();
    // Writes the renderer's current picture, at the output's size; false (and
    // a log line) on failure.
    bool saveScreenshot(const std::string& path) const;

    // A design point as an output pixel, for the frame being drawn.
    Vec2 toOutput(const Vec2& designPoint) const;

private:
    void drawRectangle(const RenderQuad& quad, const Vec2 (&corners)[4]);
    void drawGeometry(const RenderQuad& quad, const Vec2 (&corners)[4]);

    SDL_Renderer* renderer_;
    FrameInfo frame_;
    Letterbox letterbox_;
};

} // namespace mw::sdl
