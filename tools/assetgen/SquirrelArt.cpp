#include "tools/assetgen/SquirrelArt.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr Rgb kFur = Rgb::hex(0xd9822b);
constexpr Rgb kFurDark = Rgb::hex(0xa9581c);
constexpr Rgb kBelly = Rgb::hex(0xfbe3c0);
constexpr Rgb kInk = Rgb::hex(0x4a2a12);
constexpr Rgb kNose = Rgb::hex(0x5a2e1a);
constexpr Rgb kCheek = Rgb::hex(0xff8f8f);

// Eye centres in body coordinates (cairo's, y down): the blink frame is
// centred between them, at (80, 112) from the bottom-left.
constexpr double kEyeY = SquirrelArt::kBodyHeight - 112.0;
constexpr double kLeftEyeX = 70;
constexpr double kRightEyeX = 90;
// The shoulder of the throwing arm: (73, 78) from the bottom-left.
constexpr double kShoulderX = 73;
constexpr double kShoulderY = SquirrelArt::kBodyHeight - 78.0;
// The arm frame and its anchor (0.11, 0.78).
constexpr int kArmWidth = 56;
constexpr int kArmHeight = 30;
constexpr double kArmPivotX = kArmWidth * 0.11;
constexpr double kArmPivotY = kArmHeight * (1 - 0.78);

void furShape(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1)
{
    outline(cr, kInk, 3.5);
    fillVertical(cr, y0, y1, top, bottom);
    cairo_new_path(cr);
}

void tail(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 52, 128);
    cairo_curve_to(cr, 10, 130, -2, 80, 10, 48);
    cairo_curve_to(cr, 18, 22, 42, 4, 60, 14);
    cairo_curve_to(cr, 70, 20, 62, 36, 50, 32);
    cairo_curve_to(cr, 40, 30, 34, 44, 38, 58);
    cairo_curve_to(cr, 44, 80, 60, 96, 62, 112);
    cairo_close_path(cr);
    furShape(cr, kFur.lighter(0.15), kFurDark, 5, 130);
    // Lighter fur along the tail.
    cairo_move_to(cr, 46, 118);
    cairo_curve_to(cr, 20, 112, 14, 80, 22, 54);
    cairo_curve_to(cr, 28, 34, 42, 20, 54, 20);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kBelly, 0.55);
    cairo_stroke(cr);
}

} // namespace

void SquirrelArt::drawBody(cairo_t* cr) const
{
    cairo_save(cr);
    tail(cr);
    // Feet.
    ellipsePath(cr, 58, 138, 14, 7);
    ellipsePath(cr, 88, 138, 13, 7);
    furShape(cr, kFur, kFurDark, 130, 146);
    // Body and belly.
    ellipsePath(cr, 72, 100, 27, 36);
    furShape(cr, kFur.lighter(0.1), kFurDark, 64, 136);
    ellipsePath(cr, 78, 104, 16, 25);
    setColor(cr, kBelly);
    cairo_fill(cr);
    // The far arm, resting on the belly.
    ellipsePath(cr, 84, 104, 7, 11);
    furShape(cr, kFur, kFurDark, 93, 115);
    // Ears with tufts.
    for (double x : {62.0, 99.0}) {
        cairo_move_to(cr, x - 9, 26);
        cairo_curve_to(cr, x - 10, 12, x - 4, 2, x + 1, 0);
        cairo_curve_to(cr, x + 6, 6, x + 9, 16, x + 8, 26);
        cairo_close_path(cr);
        furShape(cr, kFur.lighter(0.1), kFurDark, 0, 26);
        ellipsePath(cr, x, 17, 3.5, 6);
        setColor(cr, kCheek, 0.8);
        cairo_fill(cr);
    }
    // Head.
    ellipsePath(cr, 80, 44, 29, 26);
    furShape(cr, kFur.lighter(0.2), kFur.darker(0.1), 18, 70);
    // Muzzle, nose, mouth and cheeks.
    ellipsePath(cr, 80, 55, 15, 11);
    setColor(cr, kBelly);
    cairo_fill(cr);
    ellipsePath(cr, 80, 49, 4.5, 3.2);
    setColor(cr, kNose);
    cairo_fill(cr);
    cairo_move_to(cr, 73, 55);
    cairo_curve_to(cr, 76, 60, 80, 58, 80, 53);
    cairo_curve_to(cr, 80, 58, 84, 60, 87, 55);
    cairo_set_line_width(cr, 2);
    setColor(cr, kInk);
    cairo_stroke(cr);
    ellipsePath(cr, 80, 61, 3, 2.2);
    setColor(cr, Rgb::hex(0xffffff));
    cairo_fill(cr);
    for (double x : {60.0, 100.0}) {
        ellipsePath(cr, x, 52, 6, 4);
        setColor(cr, kCheek, 0.55);
        cairo_fill(cr);
    }
    drawEyes(cr, true);
    cairo_restore(cr);
}

void SquirrelArt::drawEyes(cairo_t* cr, bool open) const
{
    for (double x : {kLeftEyeX, kRightEyeX}) {
        if (open) {
            ellipsePath(cr, x, kEyeY, 6.5, 8);
            setColor(cr, Rgb::hex(0xffffff));
            cairo_fill_preserve(cr);
            outline(cr, kInk, 2);
            cairo_new_path(cr);
            ellipsePath(cr, x + 1.2, kEyeY + 1, 4.2, 5.5);
            setColor(cr, Rgb::hex(0x1d1108));
            cairo_fill(cr);
            cairo_arc(cr, x + 2.4, kEyeY - 1.8, 1.7, 0, 2 * M_PI);
            setColor(cr, Rgb::hex(0xffffff));
            cairo_fill(cr);
        } else {
            // Fur-coloured lids over the eyes, with a happy closed-eye line.
            ellipsePath(cr, x, kEyeY, 8.5, 9.5);
            setColor(cr, kFur.lighter(0.2));
            cairo_fill(cr);
            cairo_move_to(cr, x - 6, kEyeY);
            cairo_curve_to(cr, x - 3, kEyeY + 4, x + 3, kEyeY + 4, x + 6, kEyeY);
            cairo_set_line_width(cr, 2.4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            setColor(cr, kInk);
            cairo_stroke(cr);
        }
    }
}

void SquirrelArt::drawArm(cairo_t* cr) const
{
    cairo_save(cr);
    cairo_move_to(cr, -4, -5);
    cairo_curve_to(cr, 12, -7, 28, -4, 38, 0);
    cairo_line_to(cr, 36, 12);
    cairo_curve_to(cr, 24, 10, 10, 10, -3, 7);
    cairo_curve_to(cr, -8, 4, -8, -3, -4, -6);
    cairo_close_path(cr);
    furShape(cr, kFur.lighter(0.15), kFurDark, -9, 12);
    // The paw, cupped upwards to hold the next bubble.
    ellipsePath(cr, 41, 6, 9, 7.5);
    furShape(cr, kBelly, kBelly.darker(0.15), -2, 14);
    for (double x : {37.0, 42.0, 47.0}) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 0.5, 3);
    }
    cairo_set_line_width(cr, 1.6);
    setColor(cr, kInk, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

Canvas SquirrelArt::parachute(bool squirrel) const
{
    // 120 x 160 pixels, shown at half size; the pivot (anchor (0.5, 0.9)) is
    // the canopy's top.
    Canvas canvas(120, 160);
    cairo_t* cr = canvas.cr();
    const Rgb canopy = squirrel ? Rgb::hex(0x4caf3f) : Rgb::hex(0xe8412f);
    // Strings.
    cairo_set_line_width(cr, 2);
    setColor(cr, kInk, 0.8);
    for (double x : {12.0, 40.0, 80.0, 108.0}) {
        cairo_move_to(cr, x, 50);
        cairo_line_to(cr, 60 + (x - 60) * 0.25, 104);
    }
    cairo_stroke(cr);
    // Canopy: a big leaf or a striped dome.
    cairo_move_to(cr, 6, 52);
    cairo_curve_to(cr, 6, 12, 114, 12, 114, 52);
    for (int i = 0; i < 4; ++i) {
        const double x0 = 114 - i * 27;
        cairo_curve_to(cr, x0 - 6, 44, x0 - 21, 44, x0 - 27, 52);
    }
    cairo_close_path(cr);
    outline(cr, canopy.darker(0.6), 3.5);
    fillVertical(cr, 14, 52, canopy.lighter(0.3), canopy.darker(0.1));
    cairo_new_path(cr);
    if (squirrel) {
        cairo_move_to(cr, 60, 18);
        cairo_line_to(cr, 60, 50);
        cairo_set_line_width(cr, 2.5);
        setColor(cr, canopy.darker(0.5));
        cairo_stroke(cr);
    } else {
        for (double x : {38.0, 82.0}) {
            cairo_move_to(cr, 60, 16);
            cairo_curve_to(cr, x, 24, x, 40, x, 48);
            cairo_set_line_width(cr, 6);
            setColor(cr, Rgb::hex(0xffffff), 0.85);
            cairo_stroke(cr);
        }
    }
    shineEllipse(cr, 44, 28, 22, 8, 0.5);
    if (squirrel) {
        // The mascot hanging on, at half its size.
        cairo_save(cr);
        cairo_translate(cr, 60 - 80 * 0.42, 92);
        cairo_scale(cr, 0.42, 0.42);
        drawBody(cr);
        cairo_restore(cr);
    } else {
        // A gift box with a ribbon.
        roundedRectPath(cr, 36, 108, 48, 40, 5);
        outline(cr, Rgb::hex(0x3b1c5a), 3.5);
        fillVertical(cr, 108, 148, Rgb::hex(0xb57be8), Rgb::hex(0x7a3fc0));
        cairo_new_path(cr);
        cairo_rectangle(cr, 56, 108, 8, 40);
        cairo_rectangle(cr, 36, 122, 48, 8);
        setColor(cr, Rgb::hex(0xffd84a));
        cairo_fill(cr);
        for (double side : {-1.0, 1.0}) {
            ellipsePath(cr, 60 + side * 9, 102, 9, 6);
            outline(cr, Rgb::hex(0x8a5a00), 2.5);
            setColor(cr, Rgb::hex(0xffd84a));
            cairo_fill(cr);
        }
    }
    return canvas;
}

PictureList SquirrelArt::sheetFrames() const
{
    PictureList frames;
    Canvas body(kBodyWidth, kBodyHeight);
    drawBody(body.cr());
    frames.push_back({"soc_a.png", std::move(body)});

    Canvas blink(40, 24);
    cairo_translate(blink.cr(), 20 - (kLeftEyeX + kRightEyeX) / 2, 12 - kEyeY);
    drawEyes(blink.cr(), false);
    frames.push_back({"soc_b.png", std::move(blink)});

    Canvas arm(kArmWidth, kArmHeight);
    cairo_translate(arm.cr(), kArmPivotX, kArmPivotY);
    drawArm(arm.cr());
    frames.push_back({"soc_c.png", std::move(arm)});

    frames.push_back({"socroi1.png", parachute(true)});
    frames.push_back({"socroi2.png", parachute(false)});
    return frames;
}

PictureList SquirrelArt::pictures() const
{
    // The title-screen mascot: the same squirrel, larger, proudly holding up a
    // bubble. The game stands it left of the centre, with its feet 45 points
    // up, below the menus; the menus' back buttons sit around (240, 243), so
    // the squirrel is kept small enough for its ears to stay below and left
    // of them and for the bubble to stay under them.
    constexpr double kScale = 1.35;
    constexpr int kWidth = 240;
    constexpr int kHeight = 216;
    Canvas title(kWidth, kHeight);
    cairo_t* cr = title.cr();
    dropShadow(cr, 100, kHeight - 8, 68, 9, 0.35);
    cairo_save(cr);
    cairo_translate(cr, 0, kHeight - kBodyHeight * kScale - 4);
    cairo_scale(cr, kScale, kScale);
    drawBody(cr);
    cairo_translate(cr, kShoulderX, kShoulderY);
    cairo_rotate(cr, -10 * M_PI / 180);
    glossySphere(cr, 47, -14, 17, Rgb::hex(0xe8322e));
    heartPath(cr, 47.5, -12.5, 13);
    outline(cr, Rgb::hex(0xe8322e).darker(0.55), 1.6);
    setColor(cr, Rgb::hex(0xe8322e).lighter(0.82));
    cairo_fill(cr);
    drawArm(cr);
    cairo_restore(cr);
    PictureList pictures;
    pictures.push_back({"Graphics/titleSquirrel.png", std::move(title)});
    return pictures;
}

} // namespace assetgen
