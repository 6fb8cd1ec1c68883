#pragma once

#include "mw/RefPtr.h"
#include "mw/RenderDevice.h"
#include "mw/Texture2D.h"
#include "mw/sdl/Letterbox.h"

#include <string>
#include <vector>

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
//
// With unchanged frames skipped (a window's device), a frame is held until its
// end and drawn only when it differs from the frame drawn last: the frame
// geometry, the letterbox, and every quad (texture, source, corners, colour)
// and clip in order. A frame that matches is not drawn and present() then
// shows nothing new, so the picture drawn last stays on screen. The textures
// of the frame drawn last are kept alive, so none can be freed and another
// made at its address while frames are compared with it.
class SdlRenderDevice final : public RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer);

    void beginFrame(const FrameInfo& frame) override;
    void drawQuad(const RenderQuad& quad) override;
    void setClip(const Rect* rect) override;
    void endFrame() override;

    void setLetterbox(const Letterbox& letterbox);
    void present();
    void setSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
    // The next frame is drawn whatever it holds (the window lost its picture,
    // or the picture is about to be read back).
    void invalidate() { invalid_ = true; }
    // Frames drawn so far; skipped ones are not counted.
    unsigned long framesDrawn() const { return framesDrawn_; }
    // Writes the renderer's current picture, at the output's size; false (and
    // a log line) on failure.
    bool saveScreenshot(const std::string& path) const;

    // A design point as an output pixel, for the frame being drawn.
    Vec2 toOutput(const Vec2& designPoint) const;

private:
    // One step of a held frame: a quad, or a clip (set or lifted).
    struct Command {
        RenderQuad quad;
        bool isClip = false;
        bool clipped = false;
        Rect clip;
        bool operator==(const Command& other) const;
    };

    void clearFrame();
    void drawNow(const RenderQuad& quad);
    void clipNow(const Rect* rect);
    bool heldFrameMatchesDrawn() const;
    void drawHeldFrame();
    void drawRectangle(const RenderQuad& quad, const Vec2 (&corners)[4]);
    void drawGeometry(const RenderQuad& quad, const Vec2 (&corners)[4]);

    SDL_Renderer* renderer_;
    FrameInfo frame_;
    Letterbox letterbox_;
    bool skipUnchanged_ = false;
    bool invalid_ = true;
    bool drawnSincePresent_ = false;
    unsigned long framesDrawn_ = 0;
    std::vector<Command> held_;
    std::vector<RefPtr<Texture2D>> heldTextures_;
    FrameInfo drawnFrame_;
    std::vector<Command> drawn_;
    std::vector<RefPtr<Texture2D>> drawnTextures_;
};

} // namespace mw::sdl
