/*
 * Composes a mock-up screen from the named pictures a Preview finds, turning design points with y
 * up into cairo pixels with y down. Calls paint straight onto one canvas, so later pictures cover
 * earlier ones and dim() darkens only what is already there. finish() moves the canvas out, so it
 * has to be the last call.
 */
#include "tools/assetgen/MockupStage.h"

#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Preview.h"

#include <cmath>

namespace assetgen {

MockupStage::MockupStage(const Preview& preview) : _preview(preview), _screen(kWidth, kHeight)
{
    cairo_set_source_rgb(_screen.cr(), 0, 0, 0);
    cairo_paint(_screen.cr());
}

std::pair<double, double> MockupStage::sizeOf(const std::string& name) const
{
    double scale = 1;
    const Canvas* picture = _preview.find(name, &scale);
    if (picture == nullptr) {
        return {0, 0};
    }
    return {picture->width() / scale, picture->height() / scale};
}

bool MockupStage::place(const std::string& name, const Placement& p)
{
    cairo_t* cr = _screen.cr();
    double scale = 1;
    const Canvas* picture = _preview.find(name, &scale);
    cairo_save(cr);
    // Flips y: a point at y = 100 lands on row 700. Rotating before scaling makes the sprite
    // stretch along its own axes.
    cairo_translate(cr, p.x, kHeight - p.y);
    cairo_rotate(cr, p.rotation * M_PI / 180);
    cairo_scale(cr, p.scaleX, p.scaleY);
    if (picture == nullptr) {
        cairo_rectangle(cr, -20, -20, 40, 40);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_fill(cr);
        cairo_restore(cr);
        return false;
    }
    const double w = picture->width() / scale;
    const double h = picture->height() / scale;
    // The anchor is measured from the bottom-left; cairo draws from the top-left.
    cairo_translate(cr, -p.anchorX * w, -(1 - p.anchorY) * h);
    // Back to picture pixels: a 200 pixel frame at scale 2 covers 100 points.
    cairo_scale(cr, 1 / scale, 1 / scale);
    picture->paintOnto(cr, 0, 0, p.opacity);
    cairo_restore(cr);
    return true;
}

void MockupStage::label(cairo_font_face_t* face, const std::string& text, double x, double y, double size, double r,
                        double g, double b)
{
    centredText(_screen.cr(), face, text, x, kHeight - y, size, {r, g, b}, {}, 0);
}

void MockupStage::dim(double alpha)
{
    cairo_set_source_rgba(_screen.cr(), 0, 0, 0, alpha);
    cairo_paint(_screen.cr());
}

} // namespace assetgen
