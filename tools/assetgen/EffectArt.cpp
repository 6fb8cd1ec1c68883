/*
 * Draws the effect pictures with cairo and hands them back as one list of named frames. The list
 * is built in sheetFrames, which runs each drawing method with a 1-based frame number, or a second
 * for the countdown, and takes the finished canvas. Animated methods turn that number into a
 * progress value or a random seed, so a frame depends only on its number and the order of drawing
 * does not matter. The fonts are the one thing the methods share, and only the banner and the
 * countdown figures use them.
 */
#include "tools/assetgen/EffectArt.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace assetgen {
namespace {

// A jagged lightning line from (x0, y0) to (x1, y1), drawn as a glow, a core
// and a white centre.
void jaggedLine(cairo_t* cr, ArtRandom& random, double x0, double y0, double x1, double y1, double width, int steps)
{
    // The ends must be different points, as the offset direction is divided by their distance.
    cairo_move_to(cr, x0, y0);
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length = std::hypot(dx, dy);
    const double nx = -dy / length;
    const double ny = dx / length;
    // Only the inner points are moved, so both ends stay exact. Each shifts sideways by up to 12%
    // of the length: the 78 pixel line in bolt strays at most 9.4 pixels from y = 14, which with
    // half its 7.2 pixel glow still fits the 28 pixel height.
    for (int i = 1; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double off = random.range(-1, 1) * length * 0.12;
        cairo_line_to(cr, x0 + dx * t + nx * off, y0 + dy * t + ny * off);
    }
    cairo_line_to(cr, x1, y1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 0.55, 0.6, 1, 0.45);
    cairo_set_line_width(cr, width * 3);
    // The path is kept for the next, narrower stroke; the widest must come first or it would cover
    // the others.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 0.75, 0.85, 1, 0.95);
    cairo_set_line_width(cr, width * 1.5);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, width * 0.6);
    cairo_stroke(cr);
}

} // namespace

Canvas EffectArt::burst(int frame) const
{
    // 96 x 96; frame 1 is the bubble splitting, then droplets fly outwards and fade.
    Canvas canvas(96, 96);
    cairo_t* cr = canvas.cr();
    // Runs from 0 at frame 1 to 1 at frame 6, so the divisor is tied to the count of 6 given in
    // sheetFrames.
    const double t = (frame - 1) / 5.0;
    const double c = 48;
    // The same seed in every frame gives each droplet the same angle and speed throughout, so it
    // flies along a straight line instead of jumping about.
    ArtRandom random(100);
    const double fade = 1 - t * 0.8;
    softGlow(cr, c, c, 26 + t * 20, {1, 1, 1}, 0.85 * fade, Rgb::hex(0xffe9a0));
    // The ring of the popped skin, white with a golden edge.
    cairo_arc(cr, c, c, 16 + t * 28, 0, 2 * M_PI);
    // The gold stroke is wider than the white one on the same circle, so gold shows on both sides:
    // 11 against 6 pixels at the start, 2 against 1 at the end.
    cairo_set_line_width(cr, 9 * (1 - t) + 2);
    cairo_set_source_rgba(cr, 1, 0.8, 0.25, 0.8 * fade);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5 * (1 - t) + 1);
    cairo_set_source_rgba(cr, 1, 1, 1, fade);
    cairo_stroke(cr);
    // Droplets and sparkles.
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10 + random.range(-0.2, 0.2);
        const double d = 12 + t * random.range(26, 38);
        const double x = c + d * std::cos(a);
        const double y = c + d * std::sin(a);
        if (i % 2 == 0) {
            starPath(cr, x, y, 9 * (1 - t * 0.5), 3, 4, a);
            cairo_set_source_rgba(cr, 1, 0.95, 0.55, fade);
        } else {
            cairo_arc(cr, x, y, 6 * (1 - t * 0.5), 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, fade);
        }
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgba(cr, 0.85, 0.5, 0.1, 0.7 * fade);
        cairo_stroke(cr);
    }
    return canvas;
}

Canvas EffectArt::explosion(int frame) const
{
    // 160 x 160: flash, fireball, then smoke.
    Canvas canvas(160, 160);
    cairo_t* cr = canvas.cr();
    const double c = 80;
    const double t = (frame - 1) / 6.0;
    ArtRandom random(200);
    // Smoke is 0 in frames 1 and 2 (t = 0 and 0.17), about 0.05 in frame 3 and 1 in frame 7, where
    // the fire has gone completely.
    const double smoke = std::max(0.0, (t - 0.3) / 0.7);
    const double fire = 1 - smoke;
    // Smoke puffs.
    for (int i = 0; i < 9; ++i) {
        const double a = i * 2 * M_PI / 9 + random.range(-0.3, 0.3);
        const double d = 30 + t * 38;
        const double r = 14 + t * 16 + random.range(-3, 3);
        cairo_arc(cr, c + d * std::cos(a), c + d * std::sin(a), r, 0, 2 * M_PI);
        // The last factor thins the smoke again as it spreads: opacity peaks near 0.19 in frame 5
        // and drops to about 0.11 in frame 7.
        cairo_set_source_rgba(cr, 0.45, 0.42, 0.42, 0.75 * smoke * (1.15 - t));
        cairo_fill(cr);
    }
    // Fire ball with flame spikes.
    const double radius = 20 + std::min(t, 0.5) * 100;
    if (fire > 0) {
        starPath(cr, c, c, radius * 1.15, radius * 0.75, 12, t);
        cairo_pattern_t* heat = cairo_pattern_create_radial(c, c, 0, c, c, radius * 1.15);
        cairo_pattern_add_color_stop_rgba(heat, 0, 1, 1, 0.85, fire);
        cairo_pattern_add_color_stop_rgba(heat, 0.4, 1, 0.85, 0.2, fire);
        cairo_pattern_add_color_stop_rgba(heat, 0.8, 1, 0.4, 0.05, fire * 0.9);
        cairo_pattern_add_color_stop_rgba(heat, 1, 0.8, 0.15, 0.05, 0);
        cairo_set_source(cr, heat);
        cairo_fill(cr);
        cairo_pattern_destroy(heat);
    }
    // Flying sparks.
    for (int i = 0; i < 12; ++i) {
        const double a = random.range(0, 2 * M_PI);
        const double d = 20 + t * random.range(40, 70);
        starPath(cr, c + d * std::cos(a), c + d * std::sin(a), 6, 2, 4, a);
        cairo_set_source_rgba(cr, 1, 0.9, 0.4, 1 - t);
        cairo_fill(cr);
    }
    // Drawn last so that the flash lies over the fireball and sparks.
    if (frame == 1) {
        softGlow(cr, c, c, 50, {1, 1, 1}, 1, Rgb::hex(0xfff3a0));
    }
    return canvas;
}

Canvas EffectArt::flame(int frame) const
{
    // 80 x 80: a flickering flame over the burnt bubble.
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.cr();
    // A seed per frame gives each one different tongues, which makes the flicker.
    ArtRandom random(300 + frame);
    softGlow(cr, 40, 50, 34, Rgb::hex(0xffe070), 0.6, Rgb::hex(0xff6a00));
    // One tongue standing on y = 68 with its tip `height` above; the left side and the tip are
    // jittered, and the base bulges down to y = 74.
    auto tongue = [&](double x, double width, double height, Rgb colour) {
        cairo_move_to(cr, x - width, 68);
        cairo_curve_to(cr, x - width, 68 - height * 0.5, x - width * 0.1 + random.range(-4, 4), 68 - height * 0.7,
                       x + random.range(-5, 5), 68 - height);
        cairo_curve_to(cr, x + width * 0.1, 68 - height * 0.6, x + width, 68 - height * 0.45, x + width, 68);
        cairo_curve_to(cr, x + width * 0.6, 76, x - width * 0.6, 76, x - width, 68);
        cairo_close_path(cr);
        setColor(cr, colour);
        cairo_fill(cr);
    };
    // Painted from the large red tongue to the small pale one, so the hottest colour ends up in
    // front.
    tongue(40, 24, 56 + random.range(-6, 6), Rgb::hex(0xff4a12));
    tongue(30, 12, 36 + random.range(-6, 6), Rgb::hex(0xff8a1c));
    tongue(50, 12, 40 + random.range(-6, 6), Rgb::hex(0xff8a1c));
    tongue(40, 13, 34 + random.range(-4, 4), Rgb::hex(0xffd84a));
    tongue(40, 6, 18, Rgb::hex(0xfff6c0));
    return canvas;
}

Canvas EffectArt::strike(int frame) const
{
    // 80 x 80: the thunder bubble's own blast, bolts radiating and fading.
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.cr();
    ArtRandom random(400 + frame);
    // Gives 1, 0.7 and 0.4 for the three frames; a fifth frame would go below zero.
    const double fade = 1 - (frame - 1) * 0.3;
    softGlow(cr, 40, 40, 20 + frame * 6, Rgb::hex(0xffffff), fade, Rgb::hex(0x8a7aff));
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + frame * 0.4;
        const double r = 16 + frame * 7;
        // jaggedLine sets its own colours and opacities, so the bolt is drawn into a group and
        // faded as a whole.
        cairo_push_group(cr);
        jaggedLine(cr, random, 40, 40, 40 + r * std::cos(a), 40 + r * std::sin(a), 2.2, 4);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
    }
    return canvas;
}

Canvas EffectArt::bolt(int frame) const
{
    // 96 x 28: the head glows at the right end (the anchor); the tail trails left.
    Canvas canvas(96, 28);
    cairo_t* cr = canvas.cr();
    ArtRandom random(500 + frame);
    jaggedLine(cr, random, 6, 14, 84, 14, 2.4, 6);
    // Painted after the line to cover its right end with the glowing head.
    softGlow(cr, 84, 14, 13, {1, 1, 1}, 1, Rgb::hex(0x9aa8ff));
    return canvas;
}

Canvas EffectArt::sparkle(int frame) const
{
    // 48 x 48: a four-point twinkle that grows and fades.
    Canvas canvas(48, 48);
    cairo_t* cr = canvas.cr();
    const double t = (frame - 1) / 4.0;
    // The sizes over the five frames are about 13.5, 20.1, 21.9, 17.9 and 10.2, staying inside the
    // 24 pixels from centre to edge.
    const double size = 10 + 12 * std::sin(t * M_PI * 0.9 + 0.3);
    softGlow(cr, 24, 24, size, Rgb::hex(0xffffff), 0.7, Rgb::hex(0xffe060));
    starPath(cr, 24, 24, size, size * 0.22, 4, t * 0.6);
    setColor(cr, Rgb::hex(0xfff8d0), 1 - t * 0.5);
    cairo_fill(cr);
    return canvas;
}

Canvas EffectArt::banner(const char* text, int width, int height, Rgb colour) const
{
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // A ribbon behind the word.
    const double top = height * 0.2;
    const double bottom = height * 0.8;
    cairo_move_to(cr, 6, top + 8);
    cairo_line_to(cr, 26, top);
    cairo_line_to(cr, width - 26, top);
    cairo_line_to(cr, width - 6, top + 8);
    // This point and its mirror at x = 18 lie 12 pixels further in than the corners, cutting the
    // notches into the ribbon's ends.
    cairo_line_to(cr, width - 18, (top + bottom) / 2 + 4);
    cairo_line_to(cr, width - 6, bottom);
    cairo_line_to(cr, 6, bottom);
    cairo_line_to(cr, 18, (top + bottom) / 2 + 4);
    cairo_close_path(cr);
    outline(cr, colour.darker(0.6), 4);
    fillVertical(cr, top, bottom, colour.lighter(0.3), colour.darker(0.15));
    // Clears any ribbon path still held, so that it cannot become part of the text drawing.
    cairo_new_path(cr);
    const double size = fittingSize(cr, _fonts.title(), text, height * 0.62, width * 0.78);
    centredText(cr, _fonts.title(), text, width / 2.0, height / 2.0, size, {1, 1, 1}, colour.darker(0.65), 4);
    return canvas;
}

Canvas EffectArt::countdownDigit(int seconds) const
{
    constexpr int kSide = 150;
    Canvas canvas(kSide, kSide);
    cairo_t* cr = canvas.cr();
    const std::string text = std::to_string(seconds);
    // A dark outer rim under a red inner one: the light figure reads on
    // every bubble colour, the red ones included.
    const Rgb dark = Rgb::hex(0x1c0d0a);
    // The wide dark rim has to go first; the second pass, with a rim of 5 instead of 13, leaves
    // its outer part showing.
    centredText(cr, _fonts.title(), text, kSide / 2.0, kSide / 2.0, kSide * 0.74, dark, dark, 13);
    centredText(cr, _fonts.title(), text, kSide / 2.0, kSide / 2.0, kSide * 0.74, Rgb::hex(0xfff1e0), Rgb::hex(0xd3261e),
                5);
    return canvas;
}

Canvas EffectArt::dangerEdge() const
{
    // 56 x 64: red at the left fading to nothing at the right; stretched along
    // each edge of the screen while the danger countdown runs.
    constexpr int kWidth = 56;
    constexpr int kHeight = 64;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    // The colour changes only from left to right, so stretching the picture in height does not
    // alter the fade.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, kWidth, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0.9, 0.08, 0.05, 0.95);
    cairo_pattern_add_color_stop_rgba(fade, 0.45, 0.9, 0.1, 0.05, 0.45);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0.9, 0.1, 0.05, 0);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    return canvas;
}

PictureList EffectArt::sheetFrames() const
{
    PictureList frames;
    // The pattern must hold exactly one integer conversion, filled with the frame number: "%03d"
    // turns 1 into "001". The name, with its ending zero, has to fit 64 characters.
    auto add = [&](const char* pattern, int count, auto make) {
        for (int i = 1; i <= count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, i);
            frames.push_back({name, make(i)});
        }
    };
    add("gembreak_%d.png", 6, [this](int i) { return burst(i); });
    add("bombexplosion_%d.png", 7, [this](int i) { return explosion(i); });
    add("fire_%d.png", 3, [this](int i) { return flame(i); });
    add("plasma_%d.png", 3, [this](int i) { return strike(i); });
    add("plasma_child_%d.png", 4, [this](int i) { return bolt(i); });
    add("ic_normal_score_%03d.png", 5, [this](int i) { return sparkle(i); });
    // Here the number is the figure itself, so "countdown_3.png" shows a 3.
    add("countdown_%d.png", 7, [this](int i) { return countdownDigit(i); });
    frames.push_back({"danger_edge.png", dangerEdge()});
    frames.push_back({"ready.png", banner("Ready?", 280, 96, Rgb::hex(0x2f9be0))});
    frames.push_back({"go.png", banner("GO!", 220, 110, Rgb::hex(0x4cbb2f))});
    return frames;
}

} // namespace assetgen
