#pragma once

#include "mw/FrameDamage.h"
#include "mw/RenderDevice.h"
#include "mw/sdl/Letterbox.h"
#include "mw/sdl/PixelRect.h"
#include "mw/sdl/ScaledTextureCache.h"

#include <cstdint>
#include <optional>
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
// parent) goes through SDL_RenderGeometry. With SDL's software renderer a
// picture drawn at a size other than its own is drawn from a copy made at
// that size (ScaledTextureCache) once it keeps the size, so it is a plain
// copy; until then, whatever is turned on the way, and everything a GPU
// renderer draws (which scales as it draws, and would have to read the
// picture back to make a copy), SDL filters linearly. With SDL's software renderer a
// picture that keeps its turn (or mirroring) is drawn from a turned copy
// (ScaledTextureCache), the same pixels, as a plain copy, wherever SDL blends
// it turned (not an opaque picture at full opacity drawn at its own size). The copies are dropped when the
// output scale changes. Quads that cover no pixel of the picture (outside it,
// outside their clip, fully transparent) are left out. A frame is held until
// its end and painted then, from the topmost opaque picture that covers the
// area painted (nothing under it shows). endFrame leaves the picture in the
// renderer: present() shows it, and saveScreenshot() writes it as a PNG file.
//
// With unchanged frames skipped (a window's device), a frame is drawn only
// when what it paints differs from the frame drawn last:
// the frame geometry, the letterbox, and every painted quad (texture, the
// whole pixels it covers, turn, colour, clip, and whether it comes from a
// copy) in order. A frame that matches is not drawn and present() then shows
// nothing new, so the picture drawn last stays on screen; a quad that moves by
// less than a pixel changes nothing.
//
// When the picture stays in the renderer between frames (the software
// renderer's surface; not a GL renderer, which swaps buffers) damage alone
// may be redrawn (setRedrawDamageOnly): a frame that differs repaints only
// the pixel rectangles where it can differ (FrameDamage: where quads went
// and came, with a margin of kDamageMargin pixels, widened to the whole of
// every quad touching them that is not drawn as a plain copy, so that no
// scaled or turned picture is cut), each cleared and painted with every quad
// over it in order. The whole frame is drawn instead when they cover more than
// kMostOfTheFrame of it, after invalidate(), or when the frame geometry or the
// letterbox changed. With a window to present to in parts
// (setPartialPresentWindow), present() then hands only the repainted
// rectangles to the window's surface.
class SdlRenderDevice final : public RenderDevice {
public:
    static constexpr int kDamageMargin = 1;
    static constexpr float kMostOfTheFrame = 0.5f;
    static constexpr std::size_t kMaxDamageRects = 8;

    // The output's pixels, row by row, in ARGB8888.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
    };

    // What the frames drawn so far cost: the frames (whole ones among them),
    // the output pixels painted (a pixel painted twice counts twice: clearing,
    // the letterbox's bars, every quad over its box within its clip) and the
    // pixels repainted (a whole frame's picture, or the rectangles of damage).
    struct Statistics {
        unsigned long frames = 0;
        unsigned long wholeFrames = 0;
        unsigned long long paintedPixels = 0;
        unsigned long long repaintedPixels = 0;
    };

    explicit SdlRenderDevice(SDL_Renderer* renderer);

    void beginFrame(const FrameInfo& frame) override;
    void drawQuad(const RenderQuad& quad) override;
    void setClip(const Rect* rect) override;
    void endFrame() override;
    // Unless unchanged frames are skipped, every frame; otherwise when the
    // picture must be drawn whole or the copies are busy.
    bool needsFrame() const override { return !_skipUnchanged || _invalid || _copies.isBusy(); }

    void setLetterbox(const Letterbox& letterbox);
    void present();
    void setSkipUnchangedFrames(bool skip) { _skipUnchanged = skip; }
    // Whether the renderer keeps its picture between frames, so that a frame
    // may repaint only its damage (needs unchanged frames skipped).
    void setRedrawDamageOnly(bool damageOnly) { _damageOnly = damageOnly; }
    // The window whose surface the renderer draws into, to present only the
    // repainted rectangles; null presents whole frames.
    void setPartialPresentWindow(SDL_Window* window) { _partialWindow = window; }
    // The output's pixel format, which opaque copies take.
    void setOutputFormat(std::uint32_t format) { _copies.setOutputFormat(format); }
    // The next frame is drawn whole whatever it holds (the window lost its
    // picture, or the picture is about to be read back).
    void invalidate() { _invalid = true; }
    // Frames drawn so far; skipped ones are not counted.
    unsigned long framesDrawn() const { return _statistics.frames; }
    const Statistics& statistics() const { return _statistics; }
    // The rectangles the frame drawn last repainted; the whole picture for a whole frame.
    const std::vector<PixelRect>& lastRepainted() const { return _repainted; }
    const ScaledTextureCache& copies() const { return _copies; }
    // The renderer's current picture, at the output's size; empty (and a log
    // line) when it cannot be read.
    Picture readPicture() const;
    // Writes the renderer's current picture as a PNG file; false (and a log
    // line) on failure.
    bool saveScreenshot(const std::string& path) const;

    // A design point as an output pixel, for the frame being drawn.
    Vec2 toOutput(const Vec2& designPoint) const;

private:
    // Where and how a quad lands in the output.
    struct Placement {
        bool rectangle = false; // a rectangle on screen; otherwise drawn as geometry
        PixelRect target;       // a rectangle's whole output pixels (before turning)
        float angle = 0;        // clockwise degrees on screen
        bool mirrored = false;
        PixelRect source;  // the texture's pixels
        PixelRect clip;    // the pixels it may paint: its clip within the picture
        PixelRect covered; // the box of the pixels it covers
        PixelRect bounds;  // the pixels it may touch (covered and a margin), within clip
        Vec2 corners[4];   // output pixels
    };
    // A quad of the frame with where it lands and how it is drawn.
    struct Item {
        RenderQuad quad;
        Placement place;
        bool fromCopy = false;   // drawn from a copy at its size
        bool turnedCopy = false; // drawn from a turned copy, unturned
        bool plainCopy = false;  // an unscaled, unturned copy: any part of it may be painted alone
        bool opaque = false;     // every pixel of its picture fully opaque
        // Its copies at the drawn size and turned, when there are (alive until the frame is drawn).
        const ScaledTextureCache::Copy* scaled = nullptr;
        const ScaledTextureCache::Copy* turned = nullptr;
    };

    Placement placementOf(const RenderQuad& quad) const;
    ScaledTextureCache::Key copyKeyOf(const Item& item) const;
    ScaledTextureCache::Key turnedKeyOf(const Item& item, bool fromCopy) const;
    bool mayTurnInCopy(const Item& item, const ScaledTextureCache::Copy* scaled) const;
    PixelRect turnedCopyRect(const Item& item, const ScaledTextureCache::Copy& copy) const;
    void askForCopy(Item& item);
    void settle(Item& item) const;
    FrameDamage::Key paintKeyOf(const Item& item) const;
    PixelRect pictureRect() const;
    PixelRect pixelClipOf(const std::optional<Rect>& clip) const;
    void checkOutputScale();

    // Paints the bars (when the picture leaves any) and the picture's clear
    // colour (unless an opaque picture covers the picture).
    void clearFrame(bool pictureCovered);
    // The index of the topmost quad that paints all of area opaquely (all
    // below it are hidden there), or the number of quads when there is none.
    std::size_t firstSeenIn(const PixelRect& area) const;
    void drawNow(const Item& item, const PixelRect& clip);
    void drawRectangle(const Item& item);
    void drawTurnedCopy(const Item& item);
    void drawGeometry(const Item& item);
    void fill(const PixelRect& area, const Color4B& colour);
    void setRendererClip(const PixelRect& clip);
    void liftRendererClip();
    std::vector<PixelRect> damage() const;
    void drawWholeFrame();
    void drawDamage(const std::vector<PixelRect>& rects);
    void keepHeldFrame();
    void countFrame(bool whole);

    SDL_Renderer* _renderer;
    bool _softwareRenderer = false;
    ScaledTextureCache _copies;
    FrameInfo _frame;
    Letterbox _letterbox;
    float _outputScaleX = 0;
    float _outputScaleY = 0;
    bool _skipUnchanged = false;
    bool _damageOnly = false;
    SDL_Window* _partialWindow = nullptr;
    bool _invalid = true;
    bool _drawnSincePresent = false;
    bool _wholeSincePresent = false;
    Statistics _statistics;
    std::optional<Rect> _clip;
    std::vector<Item> _held;
    std::vector<FrameDamage::Key> _heldKeys;
    FrameInfo _drawnFrame;
    std::vector<FrameDamage::Key> _drawnKeys;
    std::vector<PixelRect> _drawnBounds;
    PixelRect _rendererClip;
    std::vector<PixelRect> _repainted;
    std::vector<PixelRect> _unpresented;
};

} // namespace mw::sdl
