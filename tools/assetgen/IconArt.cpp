/*
 * Both public lists end in icon(), which works out the geometry for one pixel size and leaves each
 * bubble to placeBubble(); onSky() calls it too and lays the smaller result on an opaque square.
 * Pictures are drawn afresh for each size, never scaled down from a larger one. Nothing is kept
 * between calls but the reference to the bubble artwork, which must outlive this object.
 */
#include "tools/assetgen/IconArt.h"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

constexpr int kTopKind = 1;         // red
constexpr int kBottomLeftKind = 6;  // blue
constexpr int kBottomRightKind = 3; // yellow
// The share of the picture's width the pyramid spans, leaving a margin.
constexpr double kFill = 0.98;

} // namespace

PictureList IconArt::pictures() const
{
    PictureList icons;
    for (int pixels : kSizes) {
        const std::string size = std::to_string(pixels) + "x" + std::to_string(pixels);
        icons.push_back({"hicolor/" + size + "/apps/marblewick.png", icon(pixels)});
    }
    return icons;
}

PictureList IconArt::webPictures() const
{
    PictureList icons;
    icons.push_back({"web/icon-192.png", icon(192)});
    icons.push_back({"web/icon-512.png", icon(512)});
    // The bottom bubbles' outer edges reach a circle of 1.14 of the pyramid's
    // picture width: at 0.68 of the icon it stays inside the safe circle.
    icons.push_back({"web/icon-maskable-512.png", onSky(512, 0.68)});
    icons.push_back({"web/apple-touch-icon.png", onSky(180, 0.8)});
    icons.push_back({"web/favicon.png", icon(32)});
    return icons;
}

Canvas IconArt::onSky(int pixels, double share) const
{
    Canvas canvas(pixels, pixels);
    cairo_t* cr = canvas.cr();
    setColor(cr, kSky);
    cairo_paint(cr);
    // Rounded so that the inner icon has a whole number of pixels: 512 * 0.68 = 348.16 gives 348,
    // with a margin of 82.
    const int inner = static_cast<int>(std::lround(pixels * share));
    const double margin = (pixels - inner) / 2.0;
    icon(inner).paintOnto(cr, margin, margin);
    return canvas;
}

Canvas IconArt::icon(int pixels) const
{
    Canvas canvas(pixels, pixels);
    cairo_t* cr = canvas.cr();
    if (pixels < kSmallestPyramid) {
        placeBubble(cr, kTopKind, 0, 0, pixels);
        return canvas;
    }
    const double diameter = pixels * kFill / 2.0;
    // The height of an equilateral triangle with sides of one diameter, which puts the three
    // centres a diameter apart. At 48 pixels the diameter is 23.52 and the step 20.37.
    const double rowStep = diameter * std::sqrt(3.0) / 2.0;
    const double left = (pixels - 2.0 * diameter) / 2.0;
    const double top = (pixels - diameter - rowStep) / 2.0;
    placeBubble(cr, kBottomLeftKind, left, top + rowStep, diameter);
    placeBubble(cr, kBottomRightKind, left + diameter, top + rowStep, diameter);
    placeBubble(cr, kTopKind, left + diameter / 2.0, top, diameter);
    return canvas;
}

void IconArt::placeBubble(cairo_t* cr, int kind, double x, double y, double diameter) const
{
    cairo_save(cr);
    // Moved before scaling, so x and y stay in icon pixels.
    cairo_translate(cr, x, y);
    cairo_scale(cr, diameter / BubbleArt::kSize, diameter / BubbleArt::kSize);
    _bubbles.paint(cr, kind);
    cairo_restore(cr);
}

} // namespace assetgen
