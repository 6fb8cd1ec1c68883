#pragma once

#include "mw/ClippedQuad.h"
#include "mw/RefPtr.h"
#include "mw/RenderDevice.h"
#include "mw/Texture2D.h"
#include "mw/sdl/Letterbox.h"
#include "mw/sdl/ScaledTextureCache.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;

namespace mw::sdl {

// Draws the engine's quads through an SDL renderer, a window's or an
// off-screen surface's alike. Design points become frame pixels through the
// frame's scales, then output pixels through the letterbox (identity unless
// the window was resized); nothing is drawn over the letterbox's bars. A quad
// that is a rectangle on screen (any rotation, mirrored or not) is drawn at
// whole output pixels: its size rounded, then its corner (the logic keeps its
// exact positions); any other shape (a rotated child of an unevenly scaled
// parent) goes through SDL_RenderGeometry. A picture drawn at a size other
// than its own is drawn from a copy made at that size (ScaledTextureCache)
// once it keeps the size, so it is a plain copy; until then, and whatever is
// turned on the way, SDL filters it linearly. The copies are dropped when the
// output scale changes. endFrame leaves the picture in the renderer:
// present() shows it, and saveScreenshot() writes it as a PNG file.
//
// With unchanged frames skipped (a window's device), a frame is held until its
// end and drawn only when it differs from the frame drawn last: the frame
// geometry, the letterbox, and every quad (texture, source, corners, colour)
// and clip in order. A frame that matches is not drawn and present() then
// shows nothing new, so the picture drawn last stays on screen. The textures
// of the frame drawn last are kept alive, so none can be freed and another
// made at its address while frames are compared with it.
//
// When the picture stays in the renderer between frames (the software
// renderer's surface; not a GL renderer, which swaps buffers) damage alone
// may be redrawn (setRedrawDamageOnly): a frame that differs repaints only
// the pixel rectangles where it can differ (FrameDamage: where quads went
// and came, with a margin of kDamageMargin pixels, widened to the whole of
// every quad touching them that is not drawn as a plain copy, so that no
// scaled or turned picture is cut), each cleared and painted with every quad
// over it in order. The whole frame is drawn instead when they cover more than
// kMostOfTheFrame of it, after invalidate(), when the frame geometry or the
// letterbox changed, or when copies were made or dropped. With a window to
// present to in parts (setPartialPresentWindow), present() then hands only
// the repainted rectangles to the window's surface.
class SdlRenderDevice final : public RenderDevice {
public:
    static constexpr int kDamageMargin = 2;
    static constexpr float kMostOfTheFrame = 0.5f;
    static constexpr std::size_t kMaxDamageRects = 8;

    // A rectangle of output pixels, y down.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
        bool isEmpty() const { return w <= 0 || h <= 0; }
        bool operator==(const PixelRect&) const = default;
    };

    explicit SdlRenderDevice(SDL_Renderer* renderer);

    void beginFrame(const FrameInfo& frame) override;
    void drawQuad(const RenderQuad& quad) override;
    void setClip(const Rect* rect) override;
    void endFrame() override;

    void setLetterbox(const Letterbox& letterbox);
    void present();
    void setSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
    // Whether the renderer keeps its picture between frames, so that a frame
    // may repaint only its damage (needs unchanged frames skipped).
    void setRedrawDamageOnly(bool damageOnly) { damageOnly_ = damageOnly; }
    // The window whose surface the renderer draws into, to present only the
    // repainted rectangles; null presents whole frames.
    void setPartialPresentWindow(SDL_Window* window) { partialWindow_ = window; }
    // The output's pixel format, which opaque copies take.
    void setOutputFormat(std::uint32_t format) { copies_.setOutputFormat(format); }
    // The next frame is drawn whatever it holds (the window lost its picture,
    // or the picture is about to be read back).
    void invalidate() { invalid_ = true; }
    // Frames drawn so far; skipped ones are not counted.
    unsigned long framesDrawn() const { return framesDrawn_; }
    // The rectangles the frame drawn last repainted; the whole picture for a whole frame.
    const std::vector<PixelRect>& lastRepainted() const { return repainted_; }
    const ScaledTextureCache& copies() const { return copies_; }
    // Writes the renderer's current picture, at the output's size; false (and
    // a log line) on failure.
    bool saveScreenshot(const std::string& path) const;

    // A design point as an output pixel, for the frame being drawn.
    Vec2 toOutput(const Vec2& designPoint) const;

private:
    // Where and how a quad lands in the output.
    struct Placement {
        bool rectangle = false;  // a rectangle on screen; otherwise drawn as geometry
        PixelRect target;        // a rectangle's whole output pixels (before turning)
        double angle = 0;        // clockwise degrees on screen
        bool mirrored = false;
        PixelRect source;        // the texture's pixels
        PixelRect clip;          // the pixels it may paint: its clip within the picture
        PixelRect bounds;        // the pixels it may touch, within clip
        Vec2 corners[4];         // output pixels
    };

    Placement placementOf(const ClippedQuad& item) const;
    ScaledTextureCache::Key copyKeyOf(const RenderQuad& quad, const Placement& place) const;
    void askForCopy(const RenderQuad& quad, const Placement& place);
    bool isPlainCopy(const RenderQuad& quad, const Placement& place) const;
    bool drawnFromNewCopy(std::size_t held) const;
    PixelRect pictureRect() const;
    PixelRect pixelClipOf(const std::optional<Rect>& clip) const;
    void checkOutputScale();

    void clearFrame();
    void drawNow(const RenderQuad& quad, const Placement& place, const PixelRect& clip);
    void drawRectangle(const RenderQuad& quad, const Placement& place);
    void drawGeometry(const RenderQuad& quad, const Placement& place);
    void setRendererClip(const PixelRect& clip);
    void liftRendererClip();
    bool heldFrameMatchesDrawn() const;
    std::vector<PixelRect> damage() const;
    void drawWholeFrame();
    void drawDamage(const std::vector<PixelRect>& rects);
    void keepHeldFrame();

    SDL_Renderer* renderer_;
    ScaledTextureCache copies_;
    FrameInfo frame_;
    Letterbox letterbox_;
    float outputScaleX_ = 0;
    float outputScaleY_ = 0;
    bool skipUnchanged_ = false;
    bool damageOnly_ = false;
    SDL_Window* partialWindow_ = nullptr;
    bool invalid_ = true;
    bool drawnSincePresent_ = false;
    bool wholeSincePresent_ = false;
    unsigned long framesDrawn_ = 0;
    std::optional<Rect> clip_;
    std::vector<ClippedQuad> held_;
    std::vector<Placement> heldPlaces_;
    std::vector<RefPtr<Texture2D>> heldTextures_;
    FrameInfo drawnFrame_;
    std::vector<ClippedQuad> drawn_;
    std::vector<Placement> drawnPlaces_;
    std::vector<RefPtr<Texture2D>> drawnTextures_;
    PixelRect rendererClip_;
    std::vector<PixelRect> repainted_;
    std::vector<PixelRect> unpresented_;
};

} // namespace mw::sdl
