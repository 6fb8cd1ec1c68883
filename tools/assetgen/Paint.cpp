/*
 * Draws the shapes, shading and lettering that artwork is built from, on a cairo context supplied
 * by the caller. The path helpers only lay down geometry; fillVertical() and outline() then paint
 * it and leave the path in place, so they can follow one another on the same shape, and the path
 * has to be cleared before an unrelated one is begun. The sphere and button functions combine
 * these steps, painting from back to front.
 */
#include "tools/assetgen/Paint.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

// Mixes each channel in a straight line, so halfway from 0.2 to 0.6 is 0.4. t is not clamped;
// outside 0 to 1 it overshoots the two colours.
Rgb Rgb::mix(Rgb other, double t) const
{
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
}

Rgb Rgb::lighter(double t) const
{
    return mix({1, 1, 1}, t);
}
Rgb Rgb::darker(double t) const
{
    return mix({0, 0, 0}, t);
}

// Spreads neighbouring seeds far apart and turns seed 0 into a non-zero state. That matters
// because the shifts in uniform() would keep a zero state at zero for ever.
ArtRandom::ArtRandom(std::uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

double ArtRandom::uniform()
{
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    const std::uint64_t value = _state * 0x2545F4914F6CDD1Dull;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the power 53,
    // so 0 can come out but 1 cannot.
    return static_cast<double>(value >> 11) / 9007199254740992.0;
}

double ArtRandom::range(double low, double high)
{
    return low + (high - low) * uniform();
}

void setColor(cairo_t* cr, Rgb color, double alpha)
{
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
}

void addStop(cairo_pattern_t* pattern, double offset, Rgb color, double alpha)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, color.r, color.g, color.b, alpha);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Capped at half the shorter side so the corner arcs cannot overlap: a radius of 30 on a 100
    // by 40 box becomes 20.
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // The arcs run clockwise on screen from the top right corner. cairo joins each one to the end
    // of the last with a straight line, which draws the sides.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner corners; five points give ten steps of
        // 36 degrees. turn is in radians, clockwise on screen.
        const double angle = -M_PI / 2 + turn + i * M_PI / points;
        const double radius = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    // The two curves mirror each other between the bottom tip and the notch. At size 100 the tip
    // lies 47.5 below cy and the notch 22.5 above it.
    cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.1, cx - s * 1.05, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.05, cy - s * 1.05, cx + s * 1.25, cy + s * 0.1, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void leafPath(cairo_t* cr, double baseX, double baseY, double length, double width, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, baseX, baseY);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -width, length * 0.75, -width * 0.8, length, 0);
    cairo_curve_to(cr, length * 0.75, width * 0.8, length * 0.3, width, 0, 0);
    cairo_close_path(cr);
    // Restoring drops the rotation but not the leaf: cairo transforms points as they are added,
    // and the path is not part of the saved state.
    cairo_restore(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Neither radius may be zero, as cairo rejects a matrix that cannot be inverted and puts the
    // context into an error state.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Undoing the scale here lets a later stroke keep an even width; under the scale the pen
    // itself would be stretched.
    cairo_restore(cr);
}

void arrowPath(cairo_t* cr, double cx, double cy, double size, double angle)
{
    // An arrow pointing along `angle` (0 = right), `size` long from tail to tip.
    const double s = size / 2;
    // Corners of an arrow pointing right, starting at the tip. At size 100 the head is 80 across
    // and the shaft 32 thick.
    const double points[][2] = {{s, 0},         {0, -s * 0.8}, {0, -s * 0.32}, {-s, -s * 0.32},
                                {-s, s * 0.32}, {0, s * 0.32}, {0, s * 0.8}};
    cairo_new_sub_path(cr);
    for (const auto& p : points) {
        // With y pointing down, a positive angle turns clockwise on screen, so a quarter turn
        // points the arrow down.
        const double x = p[0] * std::cos(angle) - p[1] * std::sin(angle);
        const double y = p[0] * std::sin(angle) + p[1] * std::cos(angle);
        cairo_line_to(cr, cx + x, cy + y);
    }
    cairo_close_path(cr);
}

void lightningPath(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    const double points[][2] = {{0.25, -1.0}, {-0.45, 0.1}, {-0.02, 0.1}, {-0.3, 1.0},
                                {0.5, -0.2},  {0.06, -0.2}, {0.35, -1.0}};
    cairo_new_sub_path(cr);
    for (const auto& p : points) {
        cairo_line_to(cr, cx + p[0] * s, cy + p[1] * s);
    }
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double top, double bottom, Rgb topColor, Rgb bottomColor, double alpha)
{
    // top and bottom are positions in user space, not the bounds of the path; beyond them the end
    // colours simply carry on.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(gradient, 0, topColor, alpha);
    addStop(gradient, 1, bottomColor, alpha);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source, so only this function's reference is
    // given up.
    cairo_pattern_destroy(gradient);
}

void outline(cairo_t* cr, Rgb color, double width, double alpha)
{
    // The stroke straddles the path, half its width on either side. Colour, width, join and cap
    // stay set on the context afterwards.
    setColor(cr, color, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

namespace {

// Fills the ellipse centred on (cx, cy) with a pattern laid out on the unit
// circle round the origin, then destroys the pattern.
void fillEllipseWith(cairo_t* cr, double cx, double cy, double rx, double ry, cairo_pattern_t* pattern)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // The arc joins whatever path is current, so the path must be empty on entry. Setting the
    // source under the same scale stretches the pattern along with the ellipse.
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

} // namespace

void shineEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, -1, 0, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    fillEllipseWith(cr, cx, cy, rx, ry, glow);
}

void softGlow(cairo_t* cr, double cx, double cy, double radius, Rgb inner, double alpha, Rgb outer)
{
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    addStop(glow, 0, inner, alpha);
    // The colour has fully turned to outer by 55% of the radius, and only the opacity falls after
    // that. With alpha 0.5 and radius 100, the opacity is 0.3 at 55 pixels and 0 at 100.
    addStop(glow, 0.55, outer, alpha * 0.6);
    addStop(glow, 1, outer, 0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    cairo_pattern_t* shade = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
    fillEllipseWith(cr, cx, cy, rx, ry, shade);
}

void glossySphere(cairo_t* cr, double cx, double cy, double radius, Rgb base)
{
    // Body: lit from the upper left, deepening towards the rim.
    cairo_pattern_t* body =
        cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.05, cx, cy, radius * 1.05);
    addStop(body, 0, base.lighter(0.55));
    addStop(body, 0.45, base);
    addStop(body, 0.85, base.darker(0.28));
    // The gradient ends at 1.05 radii, just outside the disc, so the rim comes close to this
    // darkest shade without reaching it.
    addStop(body, 1, base.darker(0.5));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    sphereGloss(cr, cx, cy, radius, base.darker(0.55), base.lighter(0.6));
}

void sphereGloss(cairo_t* cr, double cx, double cy, double radius, Rgb rim, Rgb bounce)
{
    cairo_save(cr);
    cairo_new_path(cr);
    // Rim.
    const double rimWidth = std::max(1.0, radius * 0.07);
    // Pulled in by half the line so that the stroke's outer edge meets the sphere's: at radius 100
    // a rim 7 wide is stroked at 96.5.
    cairo_arc(cr, cx, cy, radius - rimWidth / 2, 0, 2 * M_PI);
    outline(cr, rim, rimWidth);
    cairo_new_path(cr);
    // Light bouncing back into the lower right.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx + radius * 0.35, cy + radius * 0.5, 0, cx + radius * 0.35,
                                                        cy + radius * 0.5, radius * 0.5);
    addStop(glow, 0, bounce, 0.55);
    addStop(glow, 1, bounce, 0);
    // The glow's far side lies about 1.11 radii from the centre, so filling only this smaller disc
    // keeps it from spilling outside the sphere.
    cairo_arc(cr, cx, cy, radius * 0.92, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Highlight and a small sparkle.
    cairo_save(cr);
    cairo_translate(cr, cx - radius * 0.28, cy - radius * 0.45);
    cairo_rotate(cr, -0.5);
    shineEllipse(cr, 0, 0, radius * 0.46, radius * 0.26, 0.9);
    cairo_restore(cr);
    cairo_arc(cr, cx - radius * 0.55, cy - radius * 0.05, radius * 0.07, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
}

void buttonBody(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base, bool pressed)
{
    cairo_save(cr);
    const double lip = h * 0.09;
    const double line = std::max(2.0, h * 0.05);
    const Rgb ink = base.darker(0.62);
    const Rgb face = pressed ? base.darker(0.18) : base;
    if (pressed) {
        y += lip;
    } else {
        roundedRectPath(cr, x + line / 2, y + lip + line / 2, w - line, h - lip - line, radius);
        setColor(cr, base.darker(0.45));
        cairo_fill_preserve(cr);
        outline(cr, ink, line);
        // The fill and outline leave the lip's path behind; without this the body's gradient would
        // be painted over the lip as well.
        cairo_new_path(cr);
    }
    const double bodyH = h - lip - line;
    roundedRectPath(cr, x + line / 2, y + line / 2, w - line, bodyH, radius);
    fillVertical(cr, y, y + bodyH, face.lighter(0.3), face.darker(0.12));
    outline(cr, ink, line);
    cairo_new_path(cr);
    // Glassy shine across the upper half.
    roundedRectPath(cr, x + line * 1.6, y + line * 1.4, w - line * 3.2, bodyH * 0.42, radius * 0.7);
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, y, 0, y + bodyH * 0.5);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, pressed ? 0.25 : 0.5);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);
}

void roundButtonBody(cairo_t* cr, double cx, double cy, double radius, Rgb base, bool pressed)
{
    cairo_save(cr);
    const double lip = radius * 0.12;
    const double line = std::max(2.0, radius * 0.09);
    const Rgb ink = base.darker(0.62);
    const Rgb face = pressed ? base.darker(0.18) : base;
    const double r = radius - line / 2 - lip / 2;
    double top = cy - lip / 2;
    if (pressed) {
        top += lip;
    } else {
        cairo_arc(cr, cx, top + lip, r, 0, 2 * M_PI);
        setColor(cr, base.darker(0.45));
        cairo_fill_preserve(cr);
        outline(cr, ink, line);
        cairo_new_path(cr);
    }
    cairo_arc(cr, cx, top, r, 0, 2 * M_PI);
    fillVertical(cr, top - r, top + r, face.lighter(0.3), face.darker(0.15));
    outline(cr, ink, line);
    cairo_new_path(cr);
    shineEllipse(cr, cx, top - r * 0.42, r * 0.68, r * 0.42, pressed ? 0.3 : 0.55);
    cairo_restore(cr);
}

namespace {

// A null face is allowed and falls back to a bold sans-serif.
void selectFace(cairo_t* cr, cairo_font_face_t* face, double size)
{
    if (face != nullptr) {
        cairo_set_font_face(cr, face);
    } else {
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    cairo_set_font_size(cr, size);
}

} // namespace

double fittingSize(cairo_t* cr, cairo_font_face_t* face, std::string_view text, double size, double maxWidth)
{
    // cairo wants zero-terminated text, which a string_view does not promise.
    const std::string copy(text);
    cairo_save(cr);
    // Measures at each size, going down in steps of 1. The search ends once the size is 4 or less,
    // so very long text can still be wider than maxWidth; a size of 4.5 that does not fit returns
    // 3.5 unmeasured.
    while (size > 4) {
        selectFace(cr, face, size);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, copy.c_str(), &extents);
        if (extents.width <= maxWidth) {
            break;
        }
        size -= 1;
    }
    cairo_restore(cr);
    return size;
}

double centredText(cairo_t* cr, cairo_font_face_t* face, std::string_view text, double cx, double cy, double size,
                   Rgb fill, Rgb ring, double ringWidth)
{
    const std::string copy(text);
    cairo_save(cr);
    selectFace(cr, face, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, copy.c_str(), &extents);
    // The bearings lead from the pen position to the ink box's top-left corner, so this puts the
    // middle of the ink on (cx, cy). With a y bearing of -30 and a height of 30, the baseline
    // lands 15 below cy.
    cairo_move_to(cr, cx - (extents.x_bearing + extents.width / 2), cy - (extents.y_bearing + extents.height / 2));
    cairo_text_path(cr, copy.c_str());
    if (ringWidth > 0) {
        // Doubled because the fill painted next covers the inner half of the stroke, leaving
        // ringWidth visible outside the letters.
        outline(cr, ring, ringWidth * 2);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return extents.width;
}

} // namespace assetgen
