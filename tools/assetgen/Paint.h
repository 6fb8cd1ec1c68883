#pragma once

// Drawing helpers shared by all the artwork: colours, paths for the shapes the
// cartoon style keeps using (rounded boxes, stars, hearts, leaves), glossy
// spheres and buttons, outlined captions and a deterministic random source for
// scattered details. Coordinates are cairo's: pixels, y pointing down.

#include <cairo.h>

#include <cstdint>
#include <string_view>

namespace assetgen {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;

    static constexpr Rgb hex(std::uint32_t value)
    {
        return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
    }
    // t = 0 keeps this colour, t = 1 gives `other`.
    Rgb mix(Rgb other, double t) const;
    Rgb lighter(double t) const;
    Rgb darker(double t) const;
};

// A small xorshift generator for scattered details (grass blades, leaves,
// stars). The game's own random generator is never used for artwork.
class ArtRandom {
public:
    explicit ArtRandom(std::uint64_t seed);
    double uniform(); // [0, 1)
    double range(double low, double high);

private:
    std::uint64_t _state;
};

void setColor(cairo_t* cr, Rgb color, double alpha = 1.0);
void addStop(cairo_pattern_t* pattern, double offset, Rgb color, double alpha = 1.0);

// Paths (they start a new sub-path and leave it on the context).
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void leafPath(cairo_t* cr, double baseX, double baseY, double length, double width, double angle);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void arrowPath(cairo_t* cr, double cx, double cy, double size, double angle);
void lightningPath(cairo_t* cr, double cx, double cy, double size);

// Fills the current path with a vertical gradient, keeping the path.
void fillVertical(cairo_t* cr, double top, double bottom, Rgb topColor, Rgb bottomColor, double alpha = 1.0);
// Strokes the current path in a dark outline, keeping the path.
void outline(cairo_t* cr, Rgb color, double width, double alpha = 1.0);

// A shaded sphere with rim, soft shadowed lower half and a bright highlight.
void glossySphere(cairo_t* cr, double cx, double cy, double radius, Rgb base);
// The shading, rim and highlights of a sphere laid over a body already drawn
// (for bodies that are not one colour).
void sphereGloss(cairo_t* cr, double cx, double cy, double radius, Rgb rim, Rgb bounce);
// The glassy shine laid over a round or boxed shape of the given bounds.
void shineEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// A round glow fading from `inner` at the centre to nothing at `radius`.
void softGlow(cairo_t* cr, double cx, double cy, double radius, Rgb inner, double alpha, Rgb outer);
// A soft round shadow under an object.
void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

// A rounded cartoon button body of the given colour: outline, lit top,
// darker lip at the bottom. `pressed` draws it pushed in (darker, no lip).
void buttonBody(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base, bool pressed);
// A round cartoon button body.
void roundButtonBody(cairo_t* cr, double cx, double cy, double radius, Rgb base, bool pressed);

// Text centred on (cx, cy) (the middle of its ink box), filled with `fill` and
// ringed by `ring` of `ringWidth` (0 for none). Returns the ink width.
double centredText(cairo_t* cr, cairo_font_face_t* face, std::string_view text, double cx, double cy, double size,
                   Rgb fill, Rgb ring, double ringWidth);
// Shrinks `size` until the text fits `maxWidth`.
double fittingSize(cairo_t* cr, cairo_font_face_t* face, std::string_view text, double size, double maxWidth);

} // namespace assetgen
