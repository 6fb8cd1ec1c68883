#pragma once

// The bubbles: the blank stone (kind 0), the nine plain colours (1..9), each
// with an inner symbol of its own so that the colours can be told apart
// without colour vision, the five specials (10 spread, 11 fireball, 12 arrow,
// 13 thunder, 14 bomb) and the five power overlays laid over a bubble. Bubbles
// are drawn at twice their display size: 72 x 72 pixels for a 36-point bubble
// (the blank one 72 x 64).

#include "tools/assetgen/FontBook.h"
#include "tools/assetgen/NamedPicture.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

class BubbleArt {
public:
    static constexpr int kSize = 72;
    static constexpr int kBlankHeight = 64;

    explicit BubbleArt(const FontBook& fonts) : _fonts(fonts) {}

    // "bubble0.png" .. "bubble14.png" and "attachPower_1.png" .. "attachPower_5.png".
    PictureList sheetFrames() const;
    // "Editor/bubble0.png" .. "Editor/bubble14.png" and "Editor/bubbledelete.png".
    PictureList editorPictures() const;

    static Rgb plainColour(int kind);
    Canvas bubble(int kind) const;
    // Draws bubble `kind` into the current user space as into its own
    // kSize-wide picture (scale the context first for another size).
    void paint(cairo_t* cr, int kind) const;
    Canvas powerOverlay(int power) const;

private:
    void drawBlank(cairo_t* cr) const;
    void drawPlain(cairo_t* cr, int kind) const;
    void drawSymbol(cairo_t* cr, int kind, double cx, double cy, double r) const;
    void drawSpread(cairo_t* cr) const;
    void drawFireball(cairo_t* cr) const;
    void drawArrow(cairo_t* cr) const;
    void drawThunder(cairo_t* cr) const;
    void drawBomb(cairo_t* cr) const;
    Canvas deleteTool() const;

    const FontBook& _fonts;
};

} // namespace assetgen
