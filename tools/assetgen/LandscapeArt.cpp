/*
 * Paints two backgrounds with cairo, from back to front: sky, rows of trees, ground, then details.
 * Each scene method owns its canvas and a generator with a fixed seed, and passes both to the
 * helpers, so the sequence of random draws is shared state: an extra draw shifts whatever is drawn
 * at random after it. The helpers add to the context's current path, fill it and leave it empty
 * for the next shape. Later shapes cover earlier ones, so the order of the calls is part of the
 * picture.
 */
#include "tools/assetgen/LandscapeArt.h"

#include "tools/assetgen/BubbleArt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

// The launcher stands at (240, 700) of the 480 x 800 picture (100 points above
// the view's bottom); most shots leave it within 25 degrees of straight up.
constexpr double kLauncherX = 240;
constexpr double kLauncherY = 700;
constexpr double kConeHalfAngle = 25 * M_PI / 180;

// Whether a glow of `radius` around (x, y) reaches into the launcher's cone.
bool inLauncherCone(double x, double y, double radius)
{
    const double above = kLauncherY - y;
    // The first term is half the cone's width at this height; dividing the radius by the cosine
    // turns the glow's distance from the slanted edge into a horizontal one. At y = 500 with a
    // radius of 9 the reach is 93.3 + 9.9, so a glow centred less than about 103 from the
    // launcher's x counts as inside. Below the launcher the width is held at zero and only the
    // radius counts.
    const double reach = std::max(above, 0.0) * std::tan(kConeHalfAngle) + radius / std::cos(kConeHalfAngle);
    return y < kLauncherY + radius && std::abs(x - kLauncherX) < reach;
}

void skyGradient(cairo_t* cr, double height, Rgb top, Rgb bottom)
{
    cairo_rectangle(cr, 0, 0, LandscapeArt::kWidth, height);
    fillVertical(cr, 0, height, top, bottom);
    cairo_new_path(cr);
}

// Five thin triangles fan out from (x, y), centred on angles from 0.55 to 1.19 radians; with y
// pointing down they fall to the lower right. Each is 0.07 radians wide with a gap of 0.09 to the
// next. They form one path, filled once.
void sunRays(cairo_t* cr, double x, double y, double alpha)
{
    for (int i = 0; i < 5; ++i) {
        const double a = 0.55 + i * 0.16;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 1100 * std::cos(a - 0.035), y + 1100 * std::sin(a - 0.035));
        cairo_line_to(cr, x + 1100 * std::cos(a + 0.035), y + 1100 * std::sin(a + 0.035));
        cairo_close_path(cr);
    }
    // The fade reaches zero at 900, short of the triangles' ends at 1100, so their cut-off edges
    // don't show.
    cairo_pattern_t* fade = cairo_pattern_create_radial(x, y, 0, x, y, 900);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 0.9, alpha);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
}

// The point (x, y) is the foot of the stem and `s` scales every part but the outlines. The cap
// comes second because it has to hide the stem's top, which reaches 0.1 * s above the cap's lower
// edge. With s = 26 the cap is 36.4 wide.
void mushroom(cairo_t* cr, double x, double y, double s)
{
    roundedRectPath(cr, x - s * 0.25, y - s * 0.7, s * 0.5, s * 0.75, s * 0.15);
    outline(cr, Rgb::hex(0x3b2314), 2);
    setColor(cr, Rgb::hex(0xfff1d6));
    cairo_fill(cr);
    cairo_move_to(cr, x - s * 0.7, y - s * 0.6);
    cairo_curve_to(cr, x - s * 0.7, y - s * 1.35, x + s * 0.7, y - s * 1.35, x + s * 0.7, y - s * 0.6);
    cairo_close_path(cr);
    outline(cr, Rgb::hex(0x3b2314), 2);
    fillVertical(cr, y - s * 1.2, y - s * 0.6, Rgb::hex(0xff6a4a), Rgb::hex(0xc8261a));
    cairo_new_path(cr);
    for (const auto& spot : {std::pair{-0.3, -0.85}, std::pair{0.25, -0.95}, std::pair{0.0, -0.7}}) {
        cairo_arc(cr, x + spot.first * s, y + spot.second * s, s * 0.1, 0, 2 * M_PI);
        setColor(cr, Rgb::hex(0xffffff));
        cairo_fill(cr);
    }
}

void flowers(cairo_t* cr, ArtRandom& random, double top, double bottom, int count)
{
    const Rgb petals[] = {Rgb::hex(0xffffff), Rgb::hex(0xffd84a), Rgb::hex(0xff7eb6), Rgb::hex(0xb08cff)};
    for (int i = 0; i < count; ++i) {
        const double x = random.range(0, LandscapeArt::kWidth);
        const double y = random.range(top, bottom);
        // Flowers grow from 2 at `top` to 5 at `bottom`, as if nearer: between 690 and 790, one at
        // y = 740 gets 3.5. The division needs `bottom` to differ from `top`.
        const double s = 2 + (y - top) / (bottom - top) * 3;
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * M_PI / 5;
            cairo_arc(cr, x + s * std::cos(a), y + s * std::sin(a), s * 0.8, 0, 2 * M_PI);
            setColor(cr, petals[i % 4]);
            cairo_fill(cr);
        }
        cairo_arc(cr, x, y, s * 0.6, 0, 2 * M_PI);
        setColor(cr, Rgb::hex(0xf5a300));
        cairo_fill(cr);
    }
}

} // namespace

void LandscapeArt::treeLine(cairo_t* cr, ArtRandom& random, double baseY, double height, Rgb colour, int trees) const
{
    for (int i = 0; i < trees; ++i) {
        // Each tree gets its own slot, with a random place inside it, so a row has no large holes
        // or heaps. The slots span 560 points from x = -40, to let crowns run over both edges:
        // with 7 trees a slot is 80 wide and the first trunk stands between -32 and 32.
        const double x = (i + random.range(0.1, 0.9)) * (kWidth + 80.0) / trees - 40;
        const double h = height * random.range(0.75, 1.15);
        const double w = h * random.range(0.45, 0.6);
        cairo_rectangle(cr, x - w * 0.07, baseY - h * 0.45, w * 0.14, h * 0.45 + 4);
        setColor(cr, colour.darker(0.35));
        cairo_fill(cr);
        const double blobs[][3] = {{0, -0.62, 0.34}, {-0.22, -0.5, 0.26},  {0.22, -0.5, 0.26},
                                   {0, -0.86, 0.24}, {-0.12, -0.74, 0.24}, {0.14, -0.76, 0.22}};
        for (const auto& b : blobs) {
            // Starts each circle apart; without it cairo would join one arc to the next with a
            // straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + b[0] * w * 1.6, baseY + b[1] * h, b[2] * w * 1.6, 0, 2 * M_PI);
        }
        // The circles overlap, and the winding rule merges them into one crown where the even-odd
        // rule would cut holes.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        fillVertical(cr, baseY - h, baseY - h * 0.3, colour.lighter(0.12), colour.darker(0.12));
        cairo_new_path(cr);
    }
}

void LandscapeArt::gameName(cairo_t* cr, double cx, double cy) const
{
    const std::string name = "Marblewick";
    // Narrow enough that its outline keeps clear of the logo and of the trunk's leaves.
    const double size = fittingSize(cr, _fonts.title(), name, 60, 244);
    if (_fonts.title() != nullptr) {
        cairo_set_font_face(cr, _fonts.title());
    }
    cairo_set_font_size(cr, size);
    cairo_text_extents_t whole;
    cairo_text_extents(cr, name.c_str(), &whole);
    // The bearings are taken out here and in the baseline, so that the inked box of the whole
    // word, not its origin, is centred on (cx, cy).
    double x = cx - whole.width / 2 - whole.x_bearing;
    const double baseline = cy - (whole.y_bearing + whole.height / 2);
    // One entry for each letter of the name, read by the same index; a longer name needs more
    // entries.
    const int colours[] = {1, 2, 3, 4, 5, 6, 7, 8, 2, 1};
    for (std::size_t i = 0; i < name.size(); ++i) {
        const std::string letter(1, name[i]);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, letter.c_str(), &extents);
        const double wave = std::sin(static_cast<double>(i) * 0.9) * 5;
        cairo_save(cr);
        // The origin moves to the middle of the letter's advance on the baseline, so the tilt of
        // at most 0.08 radians turns the letter about its own foot. The wave shifts it by up to 5
        // points but leaves `x` alone, so the spacing stays even.
        cairo_translate(cr, x + extents.x_advance / 2, baseline + wave);
        cairo_rotate(cr, std::sin(static_cast<double>(i) * 1.7) * 0.08);
        cairo_move_to(cr, -extents.x_advance / 2, 0);
        cairo_text_path(cr, letter.c_str());
        // Widest stroke first: the white one covers the middle of the brown one and the fill
        // covers the inside, leaving 3.5 points of white around the letter and 3 of brown beyond.
        outline(cr, Rgb::hex(0x3b2314), 13);
        outline(cr, Rgb::hex(0xffffff), 7);
        const Rgb colour = BubbleArt::plainColour(colours[i]);
        fillVertical(cr, -size, 0, colour.lighter(0.35), colour.darker(0.1));
        cairo_new_path(cr);
        cairo_restore(cr);
        x += extents.x_advance;
    }
}

Canvas LandscapeArt::homeForest() const
{
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    ArtRandom random(61);
    skyGradient(cr, kHeight, Rgb::hex(0x7cc8f5), Rgb::hex(0xfff0c0));
    cairo_arc(cr, 360, 250, 60, 0, 2 * M_PI);
    cairo_pattern_t* sun = cairo_pattern_create_radial(360, 250, 10, 360, 250, 140);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 1, 0.85, 1);
    cairo_pattern_add_color_stop_rgba(sun, 0.3, 1, 0.95, 0.6, 0.7);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.9, 0.5, 0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);
    // Clouds.
    for (const auto& c : {std::pair{90.0, 170.0}, std::pair{300.0, 130.0}, std::pair{420.0, 330.0}}) {
        for (int i = 0; i < 4; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, c.first + i * 22 - 33, c.second - (i % 2) * 10, 20 + (i % 2) * 6, 0, 2 * M_PI);
        }
        setColor(cr, Rgb::hex(0xffffff), 0.85);
        cairo_fill(cr);
    }
    // Hills and three rows of trees, far to near.
    cairo_move_to(cr, 0, 470);
    cairo_curve_to(cr, 120, 400, 220, 430, 300, 450);
    cairo_curve_to(cr, 380, 470, 430, 410, 480, 430);
    cairo_line_to(cr, 480, 800);
    cairo_line_to(cr, 0, 800);
    cairo_close_path(cr);
    setColor(cr, Rgb::hex(0x9fcf9a));
    cairo_fill(cr);
    treeLine(cr, random, 520, 170, Rgb::hex(0x86bf8c), 7);
    treeLine(cr, random, 610, 210, Rgb::hex(0x5aa55e), 6);
    // Between the second and third rows, so the light falls on the far trees while the near ones
    // stand in front of it.
    sunRays(cr, 360, 250, 0.28);
    treeLine(cr, random, 700, 250, Rgb::hex(0x3b8a43), 5);
    // Meadow with flowers and mushrooms.
    cairo_move_to(cr, 0, 690);
    cairo_curve_to(cr, 160, 660, 320, 700, 480, 670);
    cairo_line_to(cr, 480, 800);
    cairo_line_to(cr, 0, 800);
    cairo_close_path(cr);
    fillVertical(cr, 660, 800, Rgb::hex(0x8fd35a), Rgb::hex(0x4c9a34));
    cairo_new_path(cr);
    flowers(cr, random, 690, 790, 40);
    mushroom(cr, 420, 770, 26);
    mushroom(cr, 450, 785, 16);
    mushroom(cr, 40, 760, 18);
    // Framing trunks at the sides.
    for (double side : {0.0, 1.0}) {
        const double x = side * kWidth;
        // Mirrors one outline for both sides: the inner edge runs from x = 34 at the top to 56 at
        // the foot on the left, and from 446 to 424 on the right. The outer edge lies 10 points
        // outside the picture, where its outline can't be seen.
        const double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x - dir * 10, 0);
        cairo_line_to(cr, x + dir * 34, 0);
        cairo_curve_to(cr, x + dir * 28, 300, x + dir * 30, 600, x + dir * 56, 800);
        cairo_line_to(cr, x - dir * 10, 800);
        cairo_close_path(cr);
        outline(cr, Rgb::hex(0x3b2314), 3);
        setColor(cr, Rgb::hex(0x6e4424));
        cairo_fill(cr);
    }
    // Even leaves hang on the left trunk and odd ones on the right, seven each, over the bark
    // painted before.
    for (int i = 0; i < 14; ++i) {
        const double side = (i % 2 == 0) ? 30 : 450;
        leafPath(cr, side, random.range(0, 120), random.range(36, 56), 16, random.range(0, 2 * M_PI));
        outline(cr, Rgb::hex(0x1f5a22), 2);
        setColor(cr, Rgb::hex(0x4caf3f).darker(random.uniform() * 0.3));
        cairo_fill(cr);
    }
    // Centred between the maker's logo (x 40 to 160) and the right trunk (from x 446).
    gameName(cr, (160 + 446) / 2.0, 58);
    return canvas;
}

Canvas LandscapeArt::clearing() const
{
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    ArtRandom random(71);
    skyGradient(cr, kHeight, Rgb::hex(0x1f4f52), Rgb::hex(0x5c9a5a));
    sunRays(cr, 240, -60, 0.18);
    treeLine(cr, random, 360, 260, Rgb::hex(0x2a5e4e), 6);
    treeLine(cr, random, 520, 260, Rgb::hex(0x356e4c), 5);
    treeLine(cr, random, 690, 300, Rgb::hex(0x3f7d48), 5);
    // A soft veil over the trees so the board stands out.
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_set_source_rgba(cr, 0.12, 0.25, 0.22, 0.35);
    cairo_fill(cr);
    // Fireflies, none in the launcher's cone, where the aiming guide's dots run.
    for (int i = 0; i < 28; ++i) {
        const double x = random.range(0, kWidth);
        const double y = random.range(80, 700);
        const double r = random.range(2, 6);
        // Tested after all three draws, so a skipped firefly uses up as many random numbers as a
        // painted one, and changing the cone doesn't move the others.
        if (inLauncherCone(x, y, r * 3)) {
            continue;
        }
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, r * 3);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.7, 0.7);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.6, 0);
        cairo_arc(cr, x, y, r * 3, 0, 2 * M_PI);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    // The ground comes last to cover the feet of the nearest trees and any glow that reaches below
    // its edge.
    cairo_move_to(cr, 0, 700);
    cairo_curve_to(cr, 160, 680, 320, 710, 480, 690);
    cairo_line_to(cr, 480, 800);
    cairo_line_to(cr, 0, 800);
    cairo_close_path(cr);
    fillVertical(cr, 680, 800, Rgb::hex(0x5a9a3e), Rgb::hex(0x2e6a2a));
    cairo_new_path(cr);
    return canvas;
}

PictureList LandscapeArt::pictures() const
{
    PictureList pictures;
    pictures.push_back({"Graphics/background_home.png", homeForest()});
    pictures.push_back({"Graphics/background_gameplay.jpg", clearing()});
    pictures.push_back({"Graphics/background_gameplay.png", clearing()});
    return pictures;
}

} // namespace assetgen
