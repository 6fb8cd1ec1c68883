#include "tools/assetgen/PanelArt.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr Rgb kBoard = Rgb::hex(0xb8773d);
constexpr Rgb kFrame = Rgb::hex(0x6e3f1c);
constexpr Rgb kInk = Rgb::hex(0x3b2314);
constexpr Rgb kParchment = Rgb::hex(0xfff3d6);

} // namespace

void PanelArt::board(cairo_t* cr, double w, double h) const
{
    cairo_save(cr);
    roundedRectPath(cr, 3, 3, w - 6, h - 6, 28);
    fillVertical(cr, 0, h, kFrame.lighter(0.25), kFrame.darker(0.2));
    outline(cr, kInk, 4);
    cairo_new_path(cr);
    roundedRectPath(cr, 14, 14, w - 28, h - 28, 20);
    fillVertical(cr, 14, h - 14, kBoard.lighter(0.25), kBoard.darker(0.05));
    outline(cr, kFrame.darker(0.2), 2.5);
    cairo_new_path(cr);
    // Plank seams and grain.
    ArtRandom random(static_cast<std::uint64_t>(w * 7 + h));
    for (double y = 14 + 36; y < h - 20; y += 36) {
        cairo_move_to(cr, 16, y);
        cairo_line_to(cr, w - 16, y);
        cairo_set_line_width(cr, 2);
        setColor(cr, kFrame, 0.35);
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) {
            const double x = random.range(30, w - 60);
            cairo_move_to(cr, x, y - random.range(8, 26));
            cairo_rel_line_to(cr, random.range(20, 50), 0);
            cairo_set_line_width(cr, 1.2);
            setColor(cr, kFrame, 0.25);
            cairo_stroke(cr);
        }
    }
    // Nails in the corners.
    for (double x : {24.0, w - 24}) {
        for (double y : {24.0, h - 24}) {
            glossySphere(cr, x, y, 5, Rgb::hex(0xc9ced6));
        }
    }
    shineEllipse(cr, w / 2, 30, w * 0.4, 14, 0.22);
    cairo_restore(cr);
}

void PanelArt::strip(cairo_t* cr, double x, double cy, double w, double h) const
{
    roundedRectPath(cr, x, cy - h / 2, w, h, h * 0.35);
    fillVertical(cr, cy - h / 2, cy + h / 2, kParchment, kParchment.darker(0.1));
    outline(cr, kFrame, 2.5);
    cairo_new_path(cr);
}

void PanelArt::ribbon(cairo_t* cr, double cx, double cy, double w, double h, Rgb colour) const
{
    const double x0 = cx - w / 2;
    const double x1 = cx + w / 2;
    const double top = cy - h / 2;
    const double bottom = cy + h / 2;
    // Folded tails behind the band.
    for (double side : {-1.0, 1.0}) {
        const double edge = side < 0 ? x0 : x1;
        cairo_move_to(cr, edge - side * 20, top + 10);
        cairo_line_to(cr, edge + side * 22, top + 10);
        cairo_line_to(cr, edge + side * 10, (top + bottom) / 2 + 5);
        cairo_line_to(cr, edge + side * 22, bottom + 10);
        cairo_line_to(cr, edge - side * 20, bottom + 10);
        cairo_close_path(cr);
        outline(cr, colour.darker(0.65), 3);
        setColor(cr, colour.darker(0.3));
        cairo_fill(cr);
    }
    roundedRectPath(cr, x0, top, w, h, 6);
    outline(cr, colour.darker(0.65), 3);
    fillVertical(cr, top, bottom, colour.lighter(0.25), colour.darker(0.15));
    cairo_new_path(cr);
    cairo_rectangle(cr, x0 + 6, top + 4, w - 12, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
}

void PanelArt::heading(cairo_t* cr, const char* text, double cx, double cy, double size) const
{
    centredText(cr, _fonts.title(), text, cx, cy, size, Rgb::hex(0xfff6dc), kInk, 3.5);
}

Canvas PanelArt::gameTypeBackdrop() const
{
    // 400 x 290; the icons sit at the left of three strips whose captions the
    // game writes at x 230 and 235, 147 and 60 points from the bottom.
    Canvas canvas(400, 290);
    cairo_t* cr = canvas.cr();
    board(cr, 400, 290);
    // The captions are white, so their strips are dark grooves in the wood.
    for (double fromBottom : {235.0, 147.0, 60.0}) {
        roundedRectPath(cr, 96, 290 - fromBottom - 28, 284, 56, 20);
        setColor(cr, kFrame.darker(0.35), 0.7);
        cairo_fill_preserve(cr);
        outline(cr, kBoard.lighter(0.35), 2);
        cairo_new_path(cr);
    }
    return canvas;
}

Canvas PanelArt::difficultyBackdrop() const
{
    // 360 x 220; marks at x 60 and 180, 110, 40 from the bottom; the difficulty
    // buttons cover the right part of each row.
    Canvas canvas(360, 220);
    cairo_t* cr = canvas.cr();
    board(cr, 360, 220);
    for (double fromBottom : {180.0, 110.0, 40.0}) {
        cairo_arc(cr, 60, 220 - fromBottom, 31, 0, 2 * M_PI);
        setColor(cr, kFrame.darker(0.3), 0.45);
        cairo_fill(cr);
    }
    return canvas;
}

Canvas PanelArt::optionsBackdrop() const
{
    // 360 x 224, centred on the panel: the music and sound toggles stand at
    // x 110 and 250, 132 from the top (20 below the centre); the board ends
    // above the back button, whose top is 119 below the centre.
    Canvas canvas(360, 224);
    cairo_t* cr = canvas.cr();
    board(cr, 360, 224);
    heading(cr, "Options", 180, 40, 34);
    for (double x : {110.0, 250.0}) {
        cairo_arc(cr, x, 132, 50, 0, 2 * M_PI);
        setColor(cr, kFrame.darker(0.3), 0.35);
        cairo_fill(cr);
    }
    centredText(cr, _fonts.title(), "Music", 110, 194, 20, kParchment, kInk, 2.5);
    centredText(cr, _fonts.title(), "Sound", 250, 194, 20, kParchment, kInk, 2.5);
    return canvas;
}

Canvas PanelArt::continueBackdrop() const
{
    // 380 x 280; the game writes "Continue?" 240 from the bottom and the score
    // and level rows at 180 and 120; the two buttons stand 45 from the bottom.
    Canvas canvas(380, 280);
    cairo_t* cr = canvas.cr();
    board(cr, 380, 280);
    ribbon(cr, 190, 280 - 240, 250, 46, Rgb::hex(0xfff3d6));
    strip(cr, 40, 280 - 180, 300, 46);
    strip(cr, 40, 280 - 120, 300, 46);
    return canvas;
}

Canvas PanelArt::pausePanel() const
{
    // 380 x 480: the resume button at the middle, 15 above the centre; restart
    // and home 65 below it; rate, more apps and sound on the bottom shelf.
    Canvas canvas(380, 480);
    cairo_t* cr = canvas.cr();
    board(cr, 380, 480);
    ribbon(cr, 190, 72, 240, 60, Rgb::hex(0xff9a1a));
    heading(cr, "Paused", 190, 72, 34);
    cairo_arc(cr, 190, 480 - 255, 56, 0, 2 * M_PI);
    setColor(cr, kFrame.darker(0.3), 0.35);
    cairo_fill(cr);
    // The shelf behind the three small buttons.
    roundedRectPath(cr, 34, 480 - 80, 312, 80, 24);
    setColor(cr, kFrame.darker(0.2), 0.45);
    cairo_fill(cr);
    return canvas;
}

Canvas PanelArt::resultBadge(const char* title, Rgb colour, bool ribbonLabel, std::initializer_list<double> rows,
                             RowLabels rowLabels, bool starTray, int height) const
{
    Canvas canvas(440, height);
    cairo_t* cr = canvas.cr();
    const double centre = height / 2.0;
    board(cr, 440, height);
    heading(cr, title, 220, 46, 40);
    if (ribbonLabel) {
        ribbon(cr, 220, centre - 40, 330, 48, colour);
    }
    if (starTray) {
        roundedRectPath(cr, 140, centre - 35 - 30, 160, 60, 30);
        setColor(cr, kFrame.darker(0.3), 0.45);
        cairo_fill(cr);
    }
    // The strips are centred on the badge. Labels from the left start 95
    // from the badge's left edge and, padded with spaces as the game writes
    // them, run up to some 300 points, so their strips reach out to 36 from
    // either edge; centred labels get a narrower strip.
    const double stripWidth = rowLabels == RowLabels::FromLeft ? 368 : 340;
    for (double above : rows) {
        strip(cr, 220 - stripWidth / 2, centre - above, stripWidth, 44);
    }
    return canvas;
}

Canvas PanelArt::targetBadge() const
{
    // 460 x 260, centre 130 from the top: a ribbon for "Level N Completed" 40
    // above the centre and a strip for the next target 42 below it, wide
    // enough for "Target Level N:    NNNNN" at size 35.
    Canvas canvas(460, 260);
    cairo_t* cr = canvas.cr();
    board(cr, 460, 260);
    // A trophy cup on top.
    for (int i = -1; i <= 1; ++i) {
        starPath(cr, 230 + i * 46, 36 + std::abs(i) * 6, i == 0 ? 24 : 17, i == 0 ? 11 : 8, 5);
        outline(cr, Rgb::hex(0x8a4b00), 3);
        fillVertical(cr, 10, 60, Rgb::hex(0xfff08a), Rgb::hex(0xffa800));
        cairo_new_path(cr);
    }
    ribbon(cr, 230, 130 - 40, 340, 48, Rgb::hex(0x4cbb2f));
    strip(cr, 14, 130 + 42, 432, 48);
    return canvas;
}

Canvas PanelArt::lightRays() const
{
    Canvas canvas(520, 520);
    cairo_t* cr = canvas.cr();
    const double c = 260;
    cairo_pattern_t* fade = cairo_pattern_create_radial(c, c, 40, c, c, 260);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.95, 0.6, 0.85);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.85, 0.3, 0);
    for (int i = 0; i < 16; ++i) {
        const double a = i * 2 * M_PI / 16;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, 260, a - 0.09, a + 0.09);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    return canvas;
}

PictureList PanelArt::pictures() const
{
    PictureList pictures;
    Canvas blank(1, 1);
    cairo_set_source_rgb(blank.cr(), 0, 0, 0);
    cairo_paint(blank.cr());
    pictures.push_back({"Graphics/blank.png", std::move(blank)});
    pictures.push_back({"Graphics/kieuchoi.png", gameTypeBackdrop()});
    pictures.push_back({"Graphics/chedo.png", difficultyBackdrop()});
    pictures.push_back({"Graphics/options.png", optionsBackdrop()});
    pictures.push_back({"Graphics/continuePromt.png", continueBackdrop()});
    pictures.push_back({"Graphics/pause.png", pausePanel()});
    pictures.push_back({"Graphics/lightcompleted.png", lightRays()});
    pictures.push_back({"Graphics/target.png", targetBadge()});
    // Rows of dark labels sit 25 and 79 points below the badge's centre.
    pictures.push_back({"Graphics/completed.png",
                        resultBadge("Cleared!", Rgb::hex(0x2f9be0), true, {-25, -79}, RowLabels::FromLeft, false)});
    pictures.push_back({"Graphics/completed 2.png",
                        resultBadge("Level Clear!", Rgb::hex(0x4cbb2f), false, {-25, -79}, RowLabels::FromLeft, true)});
    // The endless game-over badge is taller: a third row, 133 below its
    // centre, holds the score of the game just lost.
    pictures.push_back({"Graphics/game over.png", resultBadge("Game Over", Rgb::hex(0xe8412f), true, {-25, -79, -133},
                                                              RowLabels::FromLeft, false, 360)});
    pictures.push_back({"Graphics/game over 2.png",
                        resultBadge("Game Over", Rgb::hex(0xe8412f), true, {-25}, RowLabels::Centred, false)});
    return pictures;
}

} // namespace assetgen
