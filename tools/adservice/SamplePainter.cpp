/*
 * Paints the catalogue's thumbnails and launch poster with cairo and writes them as PNG files. The
 * walk over the apps hands each one's position to the drawing code, which derives the colour, the
 * emblem and the printed number from it, so the same catalogue order gives the same designs.
 * Drawing builds a path, sets a source and then fills or strokes; helpers that only build paths or
 * show text rely on the caller for the source. The first picture that cannot be written ends the
 * walk.
 */
#include "tools/adservice/SamplePainter.h"

#include "tools/assetgen/Paint.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace adservice {

namespace {

struct Rgb {
    double r, g, b;
};

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFace = "DejaVu Sans";

// Evenly spread hues with fixed saturation and lightness, one per app.
Rgb tileColour(int index)
{
    // Steps of 137.508 degrees keep neighbouring apps far apart in hue, and dividing by 60 leaves
    // a position from 0 to below 6 on the colour wheel. Index 1 gives about 2.29: sector 2, x
    // about 0.16, and so roughly (0.25, 0.80, 0.41) once the base is added.
    const double hue = std::fmod(index * 137.508, 360.0) / 60.0;
    const double chroma = 0.55;
    const double x = chroma * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
    const double base = 0.25;
    const int sector = static_cast<int>(hue);
    const Rgb sectors[] = {{chroma, x, 0}, {x, chroma, 0}, {0, chroma, x},
                           {0, x, chroma}, {x, 0, chroma}, {chroma, 0, x}};
    const Rgb& c = sectors[sector % 6];
    return {c.r + base, c.g + base, c.b + base};
}

// Takes the first character of the first two words: "Owl Post Solitaire" gives "OP", and a
// one-word title gives one letter. Repeated spaces do no harm, because they only set the
// word-start flag again.
std::string initials(const std::string& title)
{
    std::string letters;
    bool wordStart = true;
    for (char c : title) {
        if (c == ' ') {
            wordStart = true;
        } else if (wordStart && letters.size() < 2) {
            letters += c;
            wordStart = false;
        } else {
            wordStart = false;
        }
    }
    return letters;
}

// One of four emblems, chosen by the app's index, centred at (cx, cy).
void emblem(cairo_t* cr, int index, double cx, double cy, double size)
{
    // Each case leaves a closed shape as the current path and paints nothing; the caller picks the
    // source and fills it. The arc would be joined to a leftover current point by a line, so the
    // path must be empty on entry.
    switch (index % 4) {
    case 0:
        cairo_arc(cr, cx, cy, size / 2, 0, 2 * kPi);
        break;
    case 1:
        cairo_move_to(cr, cx, cy - size / 2);
        cairo_line_to(cr, cx + size / 2, cy + size / 2);
        cairo_line_to(cr, cx - size / 2, cy + size / 2);
        cairo_close_path(cr);
        break;
    case 2:
        cairo_move_to(cr, cx, cy - size / 2);
        cairo_line_to(cr, cx + size / 2, cy);
        cairo_line_to(cr, cx, cy + size / 2);
        cairo_line_to(cr, cx - size / 2, cy);
        cairo_close_path(cr);
        break;
    default:
        assetgen::starPath(cr, cx, cy, size / 2, size / 4, 5);
        break;
    }
}

void centredText(cairo_t* cr, const std::string& text, double cx, double baseline, double size, bool bold)
{
    cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    // The font and size must be set before measuring, as the extents depend on them. Half the
    // advance width is then taken off cx, because cairo starts text at its left end.
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, cx - extents.x_advance / 2, baseline);
    cairo_show_text(cr, text.c_str());
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

bool writePng(cairo_surface_t* surface, const std::string& path)
{
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "mw_adsamples: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

SamplePainter::SamplePainter(std::string pictureDir) : _pictureDir(std::move(pictureDir)) {}

// The index advances with each app, so the poster shares its base colour with the same app's
// thumbnail. When no app has the launch id, no poster is painted and the result is still true.
bool SamplePainter::paintAll(const SampleCatalog& catalog) const
{
    int index = 0;
    for (const SampleApp& app : catalog.apps) {
        if (!paintThumbnail(app, index)) {
            return false;
        }
        if (app.id == catalog.launchAppId && !paintPoster(app, index, catalog.launchPicture)) {
            return false;
        }
        ++index;
    }
    return true;
}

std::string SamplePainter::preparePath(const std::string& picture) const
{
    const std::filesystem::path path = std::filesystem::path(_pictureDir) / picture;
    std::error_code error;
    // The overload with an error code does not throw. If the folder cannot be made, the PNG write
    // that follows fails and reports the path.
    std::filesystem::create_directories(path.parent_path(), error);
    return path.string();
}

bool SamplePainter::paintThumbnail(const SampleApp& app, int index) const
{
    const double size = kThumbnailSize;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kThumbnailSize, kThumbnailSize),
                    cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    const Rgb colour = tileColour(index);

    assetgen::roundedRectPath(cr.get(), 4, 4, size - 8, size - 8, 22);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, size);
    // Tile colours lie between 0.25 and 0.80, so shifting them by 0.15 stays within cairo's range
    // of 0 to 1.
    cairo_pattern_add_color_stop_rgb(gradient, 0, colour.r + 0.15, colour.g + 0.15, colour.b + 0.15);
    cairo_pattern_add_color_stop_rgb(gradient, 1, colour.r - 0.15, colour.g - 0.15, colour.b - 0.15);
    cairo_set_source(cr.get(), gradient);
    // Filling with preserve keeps the rectangle's path, so the stroke below can draw the border
    // along the same edge. That stroke then clears the path, as the emblem needs.
    cairo_fill_preserve(cr.get());
    // The context holds its own reference to the gradient, so this drops only the one from its
    // creation.
    cairo_pattern_destroy(gradient);
    cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.9);
    cairo_set_line_width(cr.get(), 4);
    cairo_stroke(cr.get());

    emblem(cr.get(), index, size / 2, size * 0.4, size * 0.42);
    cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.35);
    cairo_fill(cr.get());

    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    centredText(cr.get(), initials(app.title), size / 2, size * 0.5, 40, true);
    // People count from one, so the app at index 0 is labelled "1".
    centredText(cr.get(), std::to_string(index + 1), size / 2, size * 0.86, 18, false);
    return writePng(surface.get(), preparePath(app.picture));
}

bool SamplePainter::paintPoster(const SampleApp& app, int index, const std::string& picture) const
{
    const double w = kPosterWidth;
    const double h = kPosterHeight;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPosterWidth, kPosterHeight),
                    cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    const Rgb colour = tileColour(index);

    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.10, 0.12, 0.30);
    cairo_pattern_add_color_stop_rgb(sky, 1, colour.r, colour.g, colour.b);
    cairo_rectangle(cr.get(), 0, 0, w, h);
    cairo_set_source(cr.get(), sky);
    cairo_fill(cr.get());
    cairo_pattern_destroy(sky);

    for (int i = 0; i < 7; ++i) {
        // Seven circles run from 0.2 to 0.8 of the width while their radius shrinks from 26 to 14.
        // The remainder by 3 cycles both height and opacity, giving opacities of 0.15, 0.25 and
        // 0.35. The fill clears the path, so the next arc starts afresh.
        cairo_arc(cr.get(), w * (0.2 + 0.1 * i), h * (0.45 + 0.05 * (i % 3)), 26 - 2 * i, 0, 2 * kPi);
        cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.15 + 0.1 * (i % 3));
        cairo_fill(cr.get());
    }
    assetgen::starPath(cr.get(), w / 2, h * 0.28, 60, 28, 5);
    cairo_set_source_rgb(cr.get(), 1.0, 0.85, 0.25);
    cairo_fill(cr.get());

    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    centredText(cr.get(), app.title, w / 2, h * 0.70, 34, true);
    centredText(cr.get(), "New from Lumora", w / 2, h * 0.77, 18, false);

    assetgen::roundedRectPath(cr.get(), w * 0.2, h * 0.84, w * 0.6, 48, 24);
    cairo_set_source_rgb(cr.get(), 0.25, 0.75, 0.35);
    cairo_fill(cr.get());
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    // The button's top is at 0.84 of 560, or 470.4, and the baseline sits 32 below it, inside the
    // 48-high shape.
    centredText(cr.get(), "PLAY FREE", w / 2, h * 0.84 + 32, 22, true);
    return writePng(surface.get(), preparePath(picture));
}

} // namespace adservice
