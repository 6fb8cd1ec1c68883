/*
 * Draws the buttons, switches, level tiles, stars and page dots as cairo canvases and pairs them
 * with their frame names. Most buttons have a body, coloured and shifted by the pressed flag, with
 * a caption or an icon on top. drawIcon() builds the icons from paths sized as fractions of one
 * length, and two helpers paint them white with a dark ring. sheetFrames() collects the
 * normal-size frames, fineFrames() the stars drawn at double resolution and editorPictures() the
 * editor's button.
 */
#include "tools/assetgen/ButtonArt.h"

#include <cmath>
#include <vector>

namespace assetgen {
namespace {

// Base shades. The buttons derive their icon rings and caption outlines from them with darker(),
// so a change here carries through to those.
constexpr Rgb kGreen = Rgb::hex(0x4cbb2f);
constexpr Rgb kOrange = Rgb::hex(0xff9a1a);
constexpr Rgb kRed = Rgb::hex(0xe8412f);
constexpr Rgb kBlue = Rgb::hex(0x2f9be0);
constexpr Rgb kPurple = Rgb::hex(0x9b59d0);
constexpr Rgb kGold = Rgb::hex(0xf5b400);
constexpr Rgb kGrey = Rgb::hex(0x8d96a0);
constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kStarGold = Rgb::hex(0xffcc1f);

// Icons are white shapes ringed in a dark colour: the ring is stroked under
// the fill, or, for line icons, a wide dark line under a narrower white one.
void ringAndFill(cairo_t* cr, Rgb ring, double ringWidth)
{
    // The winding rule keeps overlapping parts of an icon solid, and lets a part drawn in the
    // opposite direction cut a hole, as the gear's hub does.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Doubled because the white fill then hides the inner half of the stroke: a ringWidth of 1.6
    // gives a stroke of 3.2, of which 1.6 shows.
    outline(cr, ring, ringWidth * 2);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

// The line-icon counterpart of ringAndFill(). With a line of 6 and a ring of 2, a dark stroke of
// 10 lies under a white one of 6. The first stroke must preserve the path for the second, which
// uses it up.
void ringAndStroke(cairo_t* cr, Rgb ring, double lineWidth, double ringWidth)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, ring);
    cairo_set_line_width(cr, lineWidth + ringWidth * 2);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

// Adds the outline to the path and paints nothing; the caller does that. The shape stays left of
// cx, from -0.42s to -0.02s, which leaves the right half free for the sound waves or the cross.
void speaker(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.14);
    cairo_line_to(cr, cx - s * 0.24, cy - s * 0.14);
    cairo_line_to(cr, cx - s * 0.02, cy - s * 0.36);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.36);
    cairo_line_to(cr, cx - s * 0.24, cy + s * 0.14);
    cairo_line_to(cr, cx - s * 0.42, cy + s * 0.14);
    cairo_close_path(cr);
}

void note(cairo_t* cr, double cx, double cy, double s)
{
    // Two beamed quavers.
    ellipsePath(cr, cx - s * 0.22, cy + s * 0.26, s * 0.14, s * 0.11);
    // Path only, like speaker(). The stems end at the height of their heads' centres (0.26s and
    // 0.18s below cy) and overlap them, and the beam spans the outer edges of both stems, so the
    // parts merge into one shape when filled.
    ellipsePath(cr, cx + s * 0.22, cy + s * 0.18, s * 0.14, s * 0.11);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, cx - s * 0.12, cy - s * 0.3, s * 0.07, s * 0.56);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, cx + s * 0.32, cy - s * 0.38, s * 0.07, s * 0.56);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.12, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.39, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.39, cy - s * 0.24);
    cairo_line_to(cr, cx - s * 0.12, cy - s * 0.16);
    cairo_close_path(cr);
}

// Paints at once instead of adding to a path, so it must be called after the icon below it has
// been painted. The dark line is 0.2s wide and the red one 0.11s, leaving a border of 0.045s on
// either side.
void slash(cairo_t* cr, double cx, double cy, double s, Rgb ring)
{
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.38, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.38, cy + s * 0.38);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, ring);
    cairo_set_line_width(cr, s * 0.2);
    cairo_stroke_preserve(cr);
    setColor(cr, kRed.lighter(0.1));
    cairo_set_line_width(cr, s * 0.11);
    cairo_stroke(cr);
}

} // namespace

// Draws an icon centred on (cx, cy), with s as its nominal size and ring as the colour of its dark
// edge. The save and restore pair keeps line settings, fill rule and colour from leaking into the
// caller's drawing. The cases use up their path as they paint, so a case with several parts can
// start the next one afresh.
void ButtonArt::drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, Rgb ring)
{
    cairo_save(cr);
    cairo_new_path(cr);
    // The ring scales with the icon but does not drop below 1.5 pixels. A 64-pixel button has s =
    // 33.28 and a ring of 1.66; a 56-pixel one has s = 29.12, where 1.46 is raised to 1.5.
    const double ringWidth = std::max(1.5, s * 0.05);
    switch (icon) {
    case Icon::Gear: {
        const int teeth = 8;
        for (int i = 0; i < teeth * 4; ++i) {
            // Four points make one tooth, so there are 32 points, 11.25 degrees apart. The
            // half-step offset centres the first tooth on angle 0, with its corners at about -5.6
            // and +5.6 degrees.
            const double a = i * M_PI / (teeth * 2) - M_PI / (teeth * 4);
            // Points alternate in pairs: 0 and 1 on the outer radius, 2 and 3 on the inner, 4 and
            // 5 on the outer again. Two equal radii in a row give flat tops and flat valleys.
            const double r = ((i / 2) % 2 == 0) ? s * 0.47 : s * 0.35;
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        // The hub runs against the direction of the teeth, so the windings cancel and a hole
        // remains through which the button shows. A plain cairo_arc would be filled in.
        cairo_arc_negative(cr, cx, cy, s * 0.15, 0, -2 * M_PI);
        ringAndFill(cr, ring, ringWidth);
        break;
    }
    case Icon::Apps:
        // i % 2 picks the column and i / 2 the row. The squares cover -0.4s to -0.04s and 0.04s to
        // 0.4s, leaving a gap of 0.08s between them.
        for (int i = 0; i < 4; ++i) {
            const double x = cx + ((i % 2 == 0) ? -s * 0.4 : s * 0.04);
            const double y = cy + ((i / 2 == 0) ? -s * 0.4 : s * 0.04);
            roundedRectPath(cr, x, y, s * 0.36, s * 0.36, s * 0.08);
        }
        ringAndFill(cr, ring, ringWidth);
        break;
    case Icon::Star:
        starPath(cr, cx, cy + s * 0.03, s * 0.5, s * 0.23, 5);
        ringAndFill(cr, ring, ringWidth);
        break;
    // The same arrow as for Next, turned by half a circle.
    case Icon::Back:
        arrowPath(cr, cx - s * 0.02, cy, s * 0.84, M_PI);
        ringAndFill(cr, ring, ringWidth);
        break;
    case Icon::Next:
        arrowPath(cr, cx + s * 0.02, cy, s * 0.84, 0);
        ringAndFill(cr, ring, ringWidth);
        break;
    case Icon::Home:
        // One closed outline from the roof's tip round the house; the door is a notch in the lower
        // edge, 0.2s wide, not a separate shape.
        cairo_move_to(cr, cx, cy - s * 0.44);
        cairo_line_to(cr, cx + s * 0.46, cy - s * 0.02);
        cairo_line_to(cr, cx + s * 0.32, cy - s * 0.02);
        cairo_line_to(cr, cx + s * 0.32, cy + s * 0.4);
        cairo_line_to(cr, cx + s * 0.1, cy + s * 0.4);
        cairo_line_to(cr, cx + s * 0.1, cy + s * 0.14);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.14);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.4);
        cairo_line_to(cr, cx - s * 0.32, cy + s * 0.4);
        cairo_line_to(cr, cx - s * 0.32, cy - s * 0.02);
        cairo_line_to(cr, cx - s * 0.46, cy - s * 0.02);
        cairo_close_path(cr);
        ringAndFill(cr, ring, ringWidth);
        break;
    case Icon::Restart: {
        // Sweeps from -63 to 243 degrees, which leaves a gap of 54 degrees centred on the top.
        cairo_arc(cr, cx, cy, s * 0.3, -M_PI * 0.35, M_PI * 1.35);
        ringAndStroke(cr, ring, s * 0.13, ringWidth);
        // The arrow head is placed at the arc's starting angle and painted after it, so it covers
        // the line's round end.
        const double a = -M_PI * 0.35;
        const double hx = cx + s * 0.3 * std::cos(a);
        const double hy = cy + s * 0.3 * std::sin(a);
        cairo_move_to(cr, hx + s * 0.2, hy - s * 0.08);
        cairo_line_to(cr, hx - s * 0.02, hy + s * 0.2);
        cairo_line_to(cr, hx - s * 0.14, hy - s * 0.16);
        cairo_close_path(cr);
        ringAndFill(cr, ring, ringWidth);
        break;
    }
    case Icon::Pause:
        roundedRectPath(cr, cx - s * 0.3, cy - s * 0.36, s * 0.2, s * 0.72, s * 0.06);
        roundedRectPath(cr, cx + s * 0.1, cy - s * 0.36, s * 0.2, s * 0.72, s * 0.06);
        ringAndFill(cr, ring, ringWidth);
        break;
    case Icon::SoundOn:
    case Icon::SoundOff:
        speaker(cr, cx, cy, s);
        ringAndFill(cr, ring, ringWidth);
        if (icon == Icon::SoundOn) {
            // The waves are painted one at a time. In a single path, cairo would join the end of
            // the first arc to the start of the second with a line.
            cairo_arc(cr, cx + s * 0.02, cy, s * 0.2, -M_PI / 3.5, M_PI / 3.5);
            ringAndStroke(cr, ring, s * 0.08, ringWidth);
            cairo_arc(cr, cx + s * 0.02, cy, s * 0.38, -M_PI / 3.5, M_PI / 3.5);
            ringAndStroke(cr, ring, s * 0.08, ringWidth);
        } else {
            cairo_move_to(cr, cx + s * 0.12, cy - s * 0.16);
            cairo_line_to(cr, cx + s * 0.42, cy + s * 0.16);
            cairo_move_to(cr, cx + s * 0.42, cy - s * 0.16);
            cairo_line_to(cr, cx + s * 0.12, cy + s * 0.16);
            ringAndStroke(cr, ring, s * 0.09, ringWidth);
        }
        break;
    case Icon::MusicOn:
    case Icon::MusicOff:
        note(cr, cx, cy, s);
        ringAndFill(cr, ring, ringWidth);
        if (icon == Icon::MusicOff) {
            slash(cr, cx, cy, s, ring);
        }
        break;
    case Icon::Infinity:
        // A figure of eight from four curves that begins and ends at the centre. The control
        // points on opposite sides of the centre mirror each other, so the line crosses there
        // without a kink.
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + s * 0.16, cy - s * 0.26, cx + s * 0.46, cy - s * 0.26, cx + s * 0.46, cy);
        cairo_curve_to(cr, cx + s * 0.46, cy + s * 0.26, cx + s * 0.16, cy + s * 0.26, cx, cy);
        cairo_curve_to(cr, cx - s * 0.16, cy - s * 0.26, cx - s * 0.46, cy - s * 0.26, cx - s * 0.46, cy);
        cairo_curve_to(cr, cx - s * 0.46, cy + s * 0.26, cx - s * 0.16, cy + s * 0.26, cx, cy);
        ringAndStroke(cr, ring, s * 0.12, ringWidth);
        break;
    case Icon::Map: {
        // A jigsaw piece: a square with knobs on its top and right.
        const double h = s * 0.3;
        // The square is shifted left and down by 0.06s to balance the knobs. Their centres lie
        // 0.04s outside its edges with a radius of 0.13s, so part of each circle sinks into the
        // square and the shapes join.
        cairo_rectangle(cr, cx - h - s * 0.06, cy - h + s * 0.06, 2 * h, 2 * h);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - s * 0.06, cy - h + s * 0.02, s * 0.13, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + h - s * 0.02, cy + s * 0.06, s * 0.13, 0, 2 * M_PI);
        ringAndFill(cr, ring, ringWidth);
        break;
    }
    case Icon::Clock:
        roundedRectPath(cr, cx - s * 0.08, cy - s * 0.5, s * 0.16, s * 0.14, s * 0.03);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy + s * 0.05, s * 0.38, 0, 2 * M_PI);
        ringAndFill(cr, ring, ringWidth);
        // The hands start at the face's centre, 0.05s below cy, and use the ring colour because
        // the face beneath them is white.
        cairo_move_to(cr, cx, cy + s * 0.05);
        cairo_line_to(cr, cx, cy - s * 0.2);
        cairo_move_to(cr, cx, cy + s * 0.05);
        cairo_line_to(cr, cx + s * 0.17, cy + s * 0.14);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, s * 0.07);
        setColor(cr, ring);
        cairo_stroke(cr);
        break;
    }
    cairo_restore(cr);
}

// Draws a button body with a text on it. Sizes follow the height, so buttons of different heights
// keep the same proportions.
Canvas ButtonArt::captionButton(const std::string& caption, int w, int h, Rgb colour, bool pressed) const
{
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    buttonBody(cr, 0, 0, w, h, h * 0.42, colour, pressed);
    // Moves the text down with the pressed body. On a button 64 high the shift is 5.76, taking the
    // text's centre from 27.52 to 33.28.
    const double lip = pressed ? h * 0.09 : 0;
    // Asks for text half as high as the button but within 80 percent of its width: 32 and 120 for
    // the 150 x 64 "PLAY" button.
    const double size = fittingSize(cr, _fonts.title(), caption, h * 0.5, w * 0.8);
    centredText(cr, _fonts.title(), caption, w / 2.0, h * 0.43 + lip, size, kWhite, colour.darker(0.6),
                std::max(1.5, h * 0.045));
    return canvas;
}

Canvas ButtonArt::iconButton(Icon icon, int size, Rgb colour, bool pressed) const
{
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double r = size / 2.0;
    roundButtonBody(cr, r, r, r, colour, pressed);
    const double lip = r * 0.12;
    // The icon's centre moves by one lip when pressed. For size 64 the lip is 3.84, so the icon
    // sits at 30.08 normally and at 33.92 when pressed.
    const double top = r - lip / 2 + (pressed ? lip : 0);
    drawIcon(cr, icon, r, top, size * 0.52, colour.darker(0.6));
    return canvas;
}

Canvas ButtonArt::modeButton(Icon icon, Rgb colour, bool pressed) const
{
    Canvas canvas(64, 64);
    // Places a 56-pixel button on a 64-pixel canvas, with 4 free rows above and below it and 8
    // free columns on the right.
    iconButton(icon, 56, colour, pressed).paintOnto(canvas.cr(), 0, 4);
    return canvas;
}

// The level must be 1 to 3: it indexes both the colours and the star layouts, and is also the
// number of stars drawn.
Canvas ButtonArt::difficultyMark(int level) const
{
    const Rgb colours[3] = {kGreen, kOrange, kRed};
    const Rgb colour = colours[level - 1];
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    glossySphere(cr, 32, 32, 29, colour);
    // One large star, two side by side, three in a pyramid: never touching.
    struct Star {
        double x, y, radius;
    };
    const std::vector<Star> stars[3] = {
        {{32, 33, 15}}, {{22, 33, 9.5}, {42, 33, 9.5}}, {{32, 23, 9}, {21, 41, 9}, {43, 41, 9}}};
    for (const Star& star : stars[level - 1]) {
        starPath(cr, star.x, star.y, star.radius, star.radius * 0.47, 5);
        ringAndFill(cr, colour.darker(0.6), 1.6);
    }
    return canvas;
}

// The tile is a face over a darker base. Unpressed, the base reaches down to 96 and the face to
// 90, so 6 pixels show as a thick edge; pressed, the base is left out and the face moves down by
// 5.
Canvas ButtonArt::levelTile(bool pressed, bool locked) const
{
    Canvas canvas(100, 100);
    cairo_t* cr = canvas.cr();
    const Rgb wood = locked ? Rgb::hex(0x9a9a9a) : Rgb::hex(0xf3c969);
    const double lift = pressed ? 5 : 0;
    if (!pressed) {
        roundedRectPath(cr, 4, 10, 92, 86, 22);
        setColor(cr, wood.darker(0.5));
        cairo_fill(cr);
    }
    roundedRectPath(cr, 4, 4 + lift, 92, 86, 22);
    // The gradient moves with the face, so the light falls on the same part of the tile in both
    // states.
    cairo_pattern_t* face = cairo_pattern_create_radial(40, 25 + lift, 5, 50, 47 + lift, 70);
    addStop(face, 0, wood.lighter(0.55));
    addStop(face, 0.6, wood);
    addStop(face, 1, wood.darker(0.2));
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    outline(cr, wood.darker(0.62), 3.5);
    cairo_new_path(cr);
    roundedRectPath(cr, 12, 11 + lift, 76, 72, 16);
    outline(cr, wood.lighter(0.6), 2, 0.7);
    cairo_new_path(cr);
    shineEllipse(cr, 50, 22 + lift, 36, 12, pressed ? 0.25 : 0.45);
    if (locked) {
        // A padlock.
        cairo_arc(cr, 50, 40, 12, M_PI, 2 * M_PI);
        cairo_line_to(cr, 62, 48);
        cairo_move_to(cr, 38, 48);
        cairo_line_to(cr, 38, 40);
        ringAndStroke(cr, Rgb::hex(0x3d3d3d), 6, 2);
        roundedRectPath(cr, 31, 45, 38, 30, 6);
        outline(cr, Rgb::hex(0x3d3d3d), 4);
        fillVertical(cr, 45, 75, Rgb::hex(0xffd75e), Rgb::hex(0xd99a12));
        cairo_new_path(cr);
        cairo_arc(cr, 50, 56, 4, 0, 2 * M_PI);
        cairo_rectangle(cr, 48, 57, 4, 9);
        setColor(cr, Rgb::hex(0x3d3d3d));
        cairo_fill(cr);
    }
    return canvas;
}

// Draws three stars, of which the first `lit` are gold and the rest grey: 0 gives three grey
// stars, 2 gives gold, gold, grey. The centres at 17, 45 and 73 with radius 14 span 3 to 87 of the
// 90 pixels, and the middle star sits 2 pixels higher.
Canvas ButtonArt::starStrip(int lit) const
{
    Canvas canvas(90, 32);
    cairo_t* cr = canvas.cr();
    for (int i = 0; i < 3; ++i) {
        const double x = 17 + i * 28;
        const double y = (i == 1) ? 15 : 17;
        starPath(cr, x, y, 14, 6.5, 5);
        if (i < lit) {
            outline(cr, Rgb::hex(0x8a4b00), 3);
            fillVertical(cr, y - 14, y + 14, Rgb::hex(0xfff08a), Rgb::hex(0xffa800));
        } else {
            outline(cr, Rgb::hex(0x5a4a3a), 3);
            fillVertical(cr, y - 14, y + 14, Rgb::hex(0xd9d0c4), Rgb::hex(0xa89c8e));
        }
        cairo_new_path(cr);
    }
    return canvas;
}

Canvas ButtonArt::bigStar(bool lit, int pixelsPerPoint) const
{
    Canvas canvas(100 * pixelsPerPoint, 100 * pixelsPerPoint);
    cairo_t* cr = canvas.cr();
    // The coordinates below are in points on a 100 x 100 square. The scale turns them into pixels,
    // so a factor of 2 gives a 200 x 200 picture with finer edges and the same layout.
    cairo_scale(cr, pixelsPerPoint, pixelsPerPoint);
    if (lit) {
        softGlow(cr, 50, 52, 50, Rgb::hex(0xfff27f), 0.8, Rgb::hex(0xffe066));
    }
    starPath(cr, 50, 53, 44, 20, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (lit) {
        outline(cr, Rgb::hex(0x9a5200), 6);
        // The colour range 9 to 97 is the star's centre 53 minus and plus its radius 44.
        fillVertical(cr, 9, 97, Rgb::hex(0xfff59a), Rgb::hex(0xffa000));
    } else {
        outline(cr, Rgb::hex(0x4d4640), 6);
        fillVertical(cr, 9, 97, Rgb::hex(0xbdb5ab), Rgb::hex(0x7f776e));
    }
    cairo_new_path(cr);
    starPath(cr, 50, 53, 30, 13.5, 5);
    outline(cr, kWhite, 2, lit ? 0.55 : 0.25);
    cairo_new_path(cr);
    shineEllipse(cr, 44, 36, 16, 9, lit ? 0.7 : 0.35);
    return canvas;
}

Canvas ButtonArt::pageDot(bool lit) const
{
    // Both dots carry a dark rim, so that they read over the grass and flowers
    // of the level-select background: the lit one a gold sphere, the others a
    // pale socket.
    constexpr int kSize = 40;
    constexpr double kCentre = kSize / 2.0;
    const Rgb rim = Rgb::hex(0x3b2314);
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    // Both dots are centred on canvases of equal size, so one can replace the other without a
    // shift. The lit dot is larger: a rim disc of radius 17 around a sphere of 14, against 12 plus
    // half of the 4-pixel stroke, or 14, for the unlit one.
    if (lit) {
        cairo_arc(cr, kCentre, kCentre, 17, 0, 2 * M_PI);
        setColor(cr, rim);
        cairo_fill(cr);
        glossySphere(cr, kCentre, kCentre, 14, kStarGold);
    } else {
        cairo_arc(cr, kCentre, kCentre, 12, 0, 2 * M_PI);
        setColor(cr, Rgb::hex(0xfff6dc), 0.9);
        cairo_fill_preserve(cr);
        outline(cr, rim, 4);
    }
    return canvas;
}

PictureList ButtonArt::sheetFrames() const
{
    PictureList frames;
    // Calls the maker twice, first for the normal and then for the pressed picture. The maker's
    // type is left open because each lambda below has a type of its own.
    auto pair = [&](const std::string& normal, const std::string& pressed, auto make) {
        frames.push_back({normal, make(false)});
        frames.push_back({pressed, make(true)});
    };
    auto caption = [&](const std::string& text, int w, int h, Rgb colour) {
        // The returned maker outlives this call, so it copies the text, size and colour. Capturing
        // these parameters by reference would leave it pointing at values that are gone.
        return [=, this](bool pressed) { return captionButton(text, w, h, colour, pressed); };
    };
    auto icon = [&](Icon which, int size, Rgb colour) {
        return [=, this](bool pressed) { return iconButton(which, size, colour, pressed); };
    };
    pair("play.png", "playclick.png", caption("PLAY", 150, 64, kGreen));
    pair("installation.png", "installationclick.png", icon(Icon::Gear, 64, kBlue));
    pair("morehome.png", "morehomeclick.png", icon(Icon::Apps, 64, kPurple));
    pair("ratehome.png", "ratehomeclick.png", icon(Icon::Star, 64, kGold));
    pair("dailyhome.png", "dailyhomeclick.png", caption("Daily", 120, 48, kOrange));
    auto mode = [&](Icon which, Rgb colour) {
        return [=, this](bool pressed) { return modeButton(which, colour, pressed); };
    };
    pair("endlessmode.png", "endlessmodeclick.png", mode(Icon::Infinity, kOrange));
    pair("mapmode.png", "mapmodeclick.png", mode(Icon::Map, kGreen));
    pair("timemode.png", "timemodeclick.png", mode(Icon::Clock, kBlue));
    pair("easy.png", "easyclick.png", caption("Easy", 250, 70, kGreen));
    pair("normal.png", "normalclick.png", caption("Normal", 250, 70, kOrange));
    pair("hard.png", "hardclick.png", caption("Hard", 250, 70, kRed));
    pair("continues.png", "continuesclick.png", caption("Continue", 130, 56, kGreen));
    pair("newgame.png", "newgameclick.png", caption("New Game", 140, 56, kOrange));
    pair("btn_back.png", "btn_backclick.png", icon(Icon::Back, 64, kOrange));
    pair("time_pause.png", "time_pause_click.png", icon(Icon::Pause, 60, kOrange));
    pair("btn_restart.png", "btn_restartclick.png", icon(Icon::Restart, 64, kBlue));
    pair("btn_home.png", "btn_homeclick.png", icon(Icon::Home, 64, kOrange));
    pair("btn_rate.png", "btn_rate_click.png", icon(Icon::Star, 64, kGold));
    pair("btn_more.png", "btn_moreclick.png", icon(Icon::Apps, 64, kPurple));
    pair("btn_next.png", "btn_nextclick.png", icon(Icon::Next, 64, kGreen));
    // The resume button is shown mirrored on both axes, so it is stored turned
    // half round: on screen it reads as an upright "play" arrow.
    pair("next_btn.png", "next_btn_click.png",
         [this](bool pressed) { return iconButton(Icon::Next, 70, kGreen, pressed).rotatedHalfTurn(); });
    // The switches have one picture per state and no pressed version; blue stands for on and grey
    // for off.
    frames.push_back({"btn_soundon.png", iconButton(Icon::SoundOn, 64, kBlue, false)});
    frames.push_back({"btn_soundoff.png", iconButton(Icon::SoundOff, 64, kGrey, false)});
    frames.push_back({"btn_musicon.png", iconButton(Icon::MusicOn, 64, kBlue, false)});
    frames.push_back({"btn_musicoff.png", iconButton(Icon::MusicOff, 64, kGrey, false)});
    for (int level = 1; level <= 3; ++level) {
        frames.push_back({"chedo" + std::to_string(level) + ".png", difficultyMark(level)});
    }
    frames.push_back({"level_btn.png", levelTile(false, false)});
    frames.push_back({"level_btn_click.png", levelTile(true, false)});
    frames.push_back({"level_btn_lock.png", levelTile(false, true)});
    // File numbers are one higher than the star count: level_star_001 shows no gold star and
    // level_star_004 shows three. This matches the range 1 to 4 in the asset catalogue.
    for (int stars = 0; stars <= 3; ++stars) {
        frames.push_back({"level_star_00" + std::to_string(stars + 1) + ".png", starStrip(stars)});
    }
    frames.push_back({"tr_on.png", pageDot(true)});
    frames.push_back({"tr_off.png", pageDot(false)});
    return frames;
}

// These two frames are returned apart from sheetFrames() because they are drawn with two pixels
// per point, so the caller can tell them from the normal-size ones.
PictureList ButtonArt::fineFrames() const
{
    PictureList frames;
    frames.push_back({"ic_star_gray.png", bigStar(false, 2)});
    frames.push_back({"ic_star_lighting.png", bigStar(true, 2)});
    return frames;
}

PictureList ButtonArt::editorPictures() const
{
    PictureList pictures;
    Canvas button(160, 56);
    buttonBody(button.cr(), 0, 0, 160, 56, 20, kBlue, false);
    // The canvas is handed over to the list, so `button` must not be used after this line.
    pictures.push_back({"Editor/Button.png", std::move(button)});
    return pictures;
}

} // namespace assetgen
