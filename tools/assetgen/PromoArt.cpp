/*
 * Draws the pictures as vector shapes with cairo and hands them over as one list of names and
 * canvases. pictures() runs the drawing methods one after another, calling some twice or more for
 * their pressed states and sizes. Each method paints on a canvas of its own, so a fill rule or
 * line cap set for one picture does not reach the next. Within a method, outline() and
 * fillVertical() leave the current path in place, which is why cairo_new_path() follows wherever
 * another shape comes next. Lettering comes from the font book, which is held by reference and
 * must outlive this object.
 */
#include "tools/assetgen/PromoArt.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr Rgb kViolet = Rgb::hex(0x5b3fc4);
constexpr Rgb kTeal = Rgb::hex(0x1ec3d6);
constexpr Rgb kWhite{1, 1, 1};

} // namespace

Canvas PromoArt::logo() const
{
    Canvas canvas(240, 120);
    cairo_t* cr = canvas.cr();
    // A crescent moon holding a star, beside the name.
    cairo_arc(cr, 46, 60, 34, 0, 2 * M_PI);
    cairo_arc_negative(cr, 60, 50, 28, 2 * M_PI, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    outline(cr, Rgb::hex(0x2a1a66), 4);
    fillVertical(cr, 26, 94, Rgb::hex(0xffe98a), Rgb::hex(0xffb020));
    cairo_new_path(cr);
    // The fill rule stays set on the context until it is changed, so it goes back to winding
    // before the star is drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    starPath(cr, 62, 50, 13, 5.5, 5);
    outline(cr, Rgb::hex(0x2a1a66), 3);
    setColor(cr, kTeal.lighter(0.4));
    cairo_fill(cr);
    centredText(cr, _fonts.title(), "Lumora", 156, 56, 40, kWhite, Rgb::hex(0x2a1a66), 4.5);
    // Large enough to read at the half size of the title screen.
    centredText(cr, _fonts.title(), "GAMES", 156, 95, 22, Rgb::hex(0x2a1a66), {}, 0);
    return canvas;
}

// The colour changes only with height, so stretching the single column sideways loses nothing.
Canvas PromoArt::galleryBackground() const
{
    // One pixel wide; stretched across the screen.
    Canvas canvas(1, 800);
    cairo_rectangle(canvas.cr(), 0, 0, 1, 800);
    fillVertical(canvas.cr(), 0, 800, Rgb::hex(0xeef2ff), Rgb::hex(0xc9d4f5));
    return canvas;
}

Canvas PromoArt::titleBar() const
{
    Canvas canvas(480, 55);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 480, 55);
    fillVertical(cr, 0, 55, kViolet.lighter(0.2), kViolet.darker(0.2));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 52, 480, 3);
    setColor(cr, kTeal);
    cairo_fill(cr);
    return canvas;
}

Canvas PromoArt::backButton(bool pressed) const
{
    Canvas canvas(44, 40);
    cairo_t* cr = canvas.cr();
    roundedRectPath(cr, 2, 2, 40, 36, 10);
    setColor(cr, pressed ? kWhite : kViolet.lighter(0.15), pressed ? 0.9 : 1);
    cairo_fill_preserve(cr);
    outline(cr, kWhite, 2);
    cairo_new_path(cr);
    // The arrow is placed at the middle of the button body: 2 + 40 / 2 = 22 across and 2 + 36 / 2
    // = 20 down.
    arrowPath(cr, 22, 20, 24, M_PI);
    setColor(cr, pressed ? kViolet : kWhite);
    cairo_fill(cr);
    return canvas;
}

Canvas PromoArt::loadMore(bool pressed) const
{
    Canvas canvas(220, 50);
    cairo_t* cr = canvas.cr();
    buttonBody(cr, 0, 0, 220, 50, 20, kViolet, pressed);
    // Pressing moves the label down 4 pixels, from 22 to 26, while the canvas keeps its size, so
    // the two states can be swapped in place.
    centredText(cr, _fonts.body(), "LOAD MORE", 110, pressed ? 26 : 22, 18, kWhite, kViolet.darker(0.6), 1.5);
    return canvas;
}

Canvas PromoArt::spinner(int size) const
{
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Twelve dots sit 30 degrees apart and grow from 0.08 to 0.179 of the half size. The
        // largest reaches 0.72 + 0.179 = 0.899 of it, so the ring stays inside the canvas at
        // whatever size is asked for.
        cairo_arc(cr, c + c * 0.72 * std::cos(a), c + c * 0.72 * std::sin(a), c * (0.08 + i * 0.009), 0, 2 * M_PI);
        setColor(cr, kViolet.mix(kTeal, i / 11.0), 0.25 + i * 0.065);
        cairo_fill(cr);
    }
    return canvas;
}

Canvas PromoArt::frame() const
{
    Canvas canvas(336, 560);
    cairo_t* cr = canvas.cr();
    roundedRectPath(cr, 4, 4, 328, 552, 20);
    // Both rectangles run the same way round, so the default winding rule would fill the middle
    // too. Even-odd leaves the inner one open and paints just the band between them, 14 - 4 = 10
    // pixels wide.
    roundedRectPath(cr, 14, 14, 308, 532, 10);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillVertical(cr, 0, 560, kViolet.lighter(0.3), kViolet.darker(0.2));
    outline(cr, kWhite, 3);
    cairo_new_path(cr);
    return canvas;
}

Canvas PromoArt::closeButton() const
{
    Canvas canvas(60, 60);
    cairo_t* cr = canvas.cr();
    roundButtonBody(cr, 30, 30, 28, Rgb::hex(0xe8412f), false);
    cairo_move_to(cr, 20, 18);
    cairo_line_to(cr, 40, 38);
    cairo_move_to(cr, 40, 18);
    cairo_line_to(cr, 20, 38);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    setColor(cr, kWhite);
    cairo_stroke(cr);
    return canvas;
}

Canvas PromoArt::row(bool highlight) const
{
    Canvas canvas(456, 100);
    cairo_t* cr = canvas.cr();
    roundedRectPath(cr, 2, 2, 452, 96, 14);
    if (highlight) {
        // The highlight is see-through at 0.35, so whatever lies beneath it still shows.
        setColor(cr, kTeal, 0.35);
        cairo_fill_preserve(cr);
        outline(cr, kTeal.darker(0.2), 3);
    } else {
        fillVertical(cr, 0, 100, kWhite, Rgb::hex(0xeef0f8));
        outline(cr, Rgb::hex(0xb8c0dc), 2);
        cairo_new_path(cr);
        // The thumbnail's place on the left.
        roundedRectPath(cr, 6, 6, 88, 88, 12);
        setColor(cr, Rgb::hex(0xdde2f2));
        cairo_fill(cr);
    }
    // The highlight branch ends with its outline's path still set; the other branch has already
    // used its path up in cairo_fill().
    cairo_new_path(cr);
    return canvas;
}

Canvas PromoArt::freeBadge() const
{
    Canvas canvas(64, 28);
    cairo_t* cr = canvas.cr();
    roundedRectPath(cr, 1, 1, 62, 26, 13);
    fillVertical(cr, 0, 28, Rgb::hex(0x6ad34a), Rgb::hex(0x2f9a22));
    cairo_new_path(cr);
    centredText(cr, _fonts.body(), "FREE", 32, 14, 14, kWhite, {}, 0);
    return canvas;
}

Canvas PromoArt::star() const
{
    Canvas canvas(18, 18);
    starPath(canvas.cr(), 9, 9.5, 8.5, 3.8, 5);
    setColor(canvas.cr(), Rgb::hex(0xffb800));
    cairo_fill(canvas.cr());
    return canvas;
}

PictureList PromoArt::pictures() const
{
    PictureList pictures;
    pictures.push_back({"texts/lumora.png", logo()});
    pictures.push_back({"LumoraAd/bg.png", galleryBackground()});
    pictures.push_back({"LumoraAd/tieude.png", titleBar()});
    pictures.push_back({"LumoraAd/backoff.png", backButton(false)});
    pictures.push_back({"LumoraAd/backon.png", backButton(true)});
    pictures.push_back({"LumoraAd/load-more.png", loadMore(false)});
    pictures.push_back({"LumoraAd/load-more on.png", loadMore(true)});
    // The spinner's measures all follow from its size, so each size is drawn afresh and not scaled
    // from another.
    pictures.push_back({"LumoraAd/loading-small.png", spinner(48)});
    pictures.push_back({"LumoraAd/loading.png", spinner(80)});
    pictures.push_back({"LumoraAd/loading-img.png", spinner(40)});
    pictures.push_back({"LumoraAd/border.png", frame()});
    pictures.push_back({"LumoraAd/buttonx.png", closeButton()});
    pictures.push_back({"LumoraAd/btn_top.png", row(false)});
    pictures.push_back({"LumoraAd/btn_click.png", row(true)});
    pictures.push_back({"LumoraAd/btn_free.png", freeBadge()});
    pictures.push_back({"LumoraAd/star.png", star()});
    return pictures;
}

} // namespace assetgen
