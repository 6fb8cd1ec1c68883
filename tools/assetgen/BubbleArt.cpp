/*
 * Draws the bubble pictures, the power overlays and the editor's delete tool with cairo.
 * sheetFrames() and editorPictures() walk the kind table and pair a name with a canvas from
 * bubble(), which sizes the canvas and lets paint() choose a drawing routine from the kind's art
 * field. The routines work in one fixed pixel space, 72 wide, with y growing downwards, and mostly
 * build a path, stroke its dark outline and then fill over it. Since cairo keeps the current path
 * outside its saved state, paths left over after an outline or gradient fill are cleared by hand.
 */
#include "tools/assetgen/BubbleArt.h"

#include "board/BubbleKind.h"
#include "tools/assetgen/AssetCatalog.h"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

// The centre is 72 / 2 = 36 and the radius 34.5, so a full bubble spans 1.5 to 70.5 and keeps a
// margin of 1.5 pixels for its soft edge.
constexpr double kCentre = BubbleArt::kSize / 2.0;
constexpr double kRadius = kCentre - 1.5;

// The emblem inside a plain bubble: near white, ringed in the bubble's own
// dark shade, so it reads on light and dark colours alike.
void paintEmblem(cairo_t* cr, Rgb base)
{
    // The stroke straddles the path and the fill then covers its inner half, so about 1.6 of the
    // 3.2 pixels stay visible. The fill relies on outline() leaving the path in place.
    outline(cr, base.darker(0.55), 3.2, 0.9);
    setColor(cr, base.lighter(0.82), 0.95);
    cairo_fill(cr);
}

} // namespace

// Maps a kind number to a plain colour and wraps round above the last one: with nine colours, kind
// 9 stays 9 and kind 10 becomes 1. Pass 1 or more, because 0 gives (-1) % 9 + 1 = 0 in C++, which
// is not a plain colour.
Rgb BubbleArt::plainColour(int kind)
{
    // The kind table's colours: 1 red heart, 2 orange star, 3 yellow diamond,
    // 4 green leaf, 5 cyan drop, 6 blue crescent, 7 purple triangle, 8 pink
    // flower, 9 silver cross.
    const int id = (kind - 1) % BubbleKinds::kPlainColourCount + 1;
    return Rgb::hex(BubbleKinds::infoOf(id)->colour);
}

// Makes one frame for each entry of the kind table, then the overlays. The names must match those
// that AssetCatalog::framePatterns() expands to.
PictureList BubbleArt::sheetFrames() const
{
    PictureList frames;
    for (const BubbleKindInfo& kind : BubbleKinds::all()) {
        frames.push_back({BubbleKinds::frameName(kind.kind), bubble(BubbleKinds::id(kind.kind))});
    }
    // The bounds 1 to 5 match both the catalogue's attachPower range and the five badge colours in
    // powerOverlay(). A sixth power needs all three changed.
    for (int power = 1; power <= 5; ++power) {
        frames.push_back({"attachPower_" + std::to_string(power) + ".png", powerOverlay(power)});
    }
    return frames;
}

PictureList BubbleArt::editorPictures() const
{
    PictureList pictures;
    for (const BubbleKindInfo& kind : BubbleKinds::all()) {
        if (kind.inEditor) {
            pictures.push_back({AssetCatalog::editorBubblePicture(kind.kind), bubble(BubbleKinds::id(kind.kind))});
        }
    }
    // The delete tool is not a bubble kind, so the loop cannot produce it. Its name is written out
    // here and again in the catalogue's picture table.
    pictures.push_back({"Editor/bubbledelete.png", deleteTool()});
    return pictures;
}

Canvas BubbleArt::bubble(int kind) const
{
    // The height follows the art field, the same value that paint() switches on, so the canvas and
    // the drawing cannot disagree about which bubble is the blank stone.
    const bool blank = BubbleKinds::info(static_cast<BubbleKind>(kind)).art == KindArt::BlankStone;
    Canvas canvas(kSize, blank ? kBlankHeight : kSize);
    paint(canvas.cr(), kind);
    return canvas;
}

// Picks the routine by art, not by number, so a special kind can be renumbered without touching
// this switch. There is no default case: a new KindArt value draws nothing until it gets a case
// here. The context is not saved as a whole, so line width, line cap, fill rule and source colour
// may differ afterwards; a caller that depends on them should save and restore around the call.
void BubbleArt::paint(cairo_t* cr, int kind) const
{
    switch (BubbleKinds::info(static_cast<BubbleKind>(kind)).art) {
    case KindArt::BlankStone:
        drawBlank(cr);
        break;
    case KindArt::SpreadSwirl:
        drawSpread(cr);
        break;
    case KindArt::FireballFlame:
        drawFireball(cr);
        break;
    case KindArt::ArrowHead:
        drawArrow(cr);
        break;
    case KindArt::ThunderBolt:
        drawThunder(cr);
        break;
    case KindArt::BombFuse:
        drawBomb(cr);
        break;
    case KindArt::PlainColour:
        drawPlain(cr, kind);
        break;
    }
}

void BubbleArt::drawBlank(cairo_t* cr) const
{
    // A smooth grey pebble: it fills a cell but never matches anything.
    const double cx = kCentre;
    const double cy = kBlankHeight / 2.0;
    const Rgb stone = Rgb::hex(BubbleKinds::info(BubbleKind::Blank).colour);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Squashes the sphere to fit the lower canvas: (32 - 1.5) / 34.5 is about 0.88, which makes
    // the stone 61 pixels high with the same 1.5 margin above and below.
    cairo_scale(cr, 1.0, (kBlankHeight / 2.0 - 1.5) / kRadius);
    glossySphere(cr, 0, 0, kRadius, stone);
    // The scale is dropped before the cracks are drawn; otherwise their lines would be thinner in
    // one direction.
    cairo_restore(cr);
    // Cracks and speckles.
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, stone.darker(0.5), 0.7);
    cairo_move_to(cr, cx + 4, cy - 18);
    cairo_line_to(cr, cx + 9, cy - 6);
    cairo_line_to(cr, cx + 4, cy + 3);
    cairo_line_to(cr, cx + 12, cy + 14);
    cairo_stroke(cr);
    // This branch starts at the second point of the first crack, so the two read as one forked
    // crack.
    cairo_move_to(cr, cx + 9, cy - 6);
    cairo_line_to(cr, cx + 19, cy - 4);
    cairo_stroke(cr);
    // The seed is a constant, so nothing here varies the speckles from run to run.
    ArtRandom random(7);
    for (int i = 0; i < 9; ++i) {
        // Angle and distance are drawn in separate statements, which fixes the order in which the
        // random numbers are used. Swapping them would move the speckles.
        const double a = random.range(0, 2 * M_PI);
        const double d = random.range(6, 24);
        // The factor 0.8 flattens the scatter to suit the squashed stone. At the largest distance,
        // 24, a speckle lies at most 19.2 above or below the centre, well inside the half height
        // of 30.5.
        cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a) * 0.8, random.range(1, 2.2), 0, 2 * M_PI);
        setColor(cr, stone.darker(0.35), 0.6);
        cairo_fill(cr);
    }
}

void BubbleArt::drawPlain(cairo_t* cr, int kind) const
{
    const Rgb base = plainColour(kind);
    glossySphere(cr, kCentre, kCentre, kRadius, base);
    // The last argument is a nominal radius that the symbols scale for themselves: the star's
    // points, for example, reach 14.5 * 1.12 = 16.24 pixels from its centre.
    drawSymbol(cr, kind, kCentre + 1, kCentre + 3, 14.5);
}

// Builds the symbol's path for the kind, then paints it in shades of the kind's own colour.
// Numbers without a case fall through to the cross, which is how kind 9 gets its symbol. The save
// and restore pair keeps the fill rule set by some cases from reaching later drawing.
void BubbleArt::drawSymbol(cairo_t* cr, int kind, double cx, double cy, double r) const
{
    const Rgb base = plainColour(kind);
    cairo_save(cr);
    cairo_new_path(cr);
    switch (kind) {
    case 1:
        heartPath(cr, cx, cy + 1, r * 1.85);
        break;
    case 2:
        starPath(cr, cx, cy + 1, r * 1.12, r * 0.5, 5);
        break;
    case 3:
        cairo_move_to(cr, cx, cy - r * 1.1);
        cairo_line_to(cr, cx + r * 0.82, cy);
        cairo_line_to(cr, cx, cy + r * 1.1);
        cairo_line_to(cr, cx - r * 0.82, cy);
        cairo_close_path(cr);
        break;
    case 4:
        leafPath(cr, cx - r * 0.85, cy + r * 0.85, r * 2.5, r * 0.95, -M_PI / 4);
        break;
    case 5:
        // A drop: from the tip down the right side to the circle's point at angle 0, round the
        // bottom (with y downwards, 0 to pi passes below the centre), then up the left side. The
        // curves end and start exactly on the arc's ends, so no joining line shows.
        cairo_move_to(cr, cx, cy - r * 1.15);
        cairo_curve_to(cr, cx + r * 0.35, cy - r * 0.55, cx + r * 0.95, cy - r * 0.05, cx + r * 0.95, cy + r * 0.35);
        cairo_arc(cr, cx, cy + r * 0.35, r * 0.95, 0, M_PI);
        cairo_curve_to(cr, cx - r * 0.95, cy - r * 0.05, cx - r * 0.35, cy - r * 0.55, cx, cy - r * 1.15);
        cairo_close_path(cr);
        break;
    case 6:
        // The outer arc runs the long way round through the left side. The inner arc belongs to a
        // smaller circle shifted to the right and must run backwards: it returns through that
        // circle's left side and hollows out the crescent. A forward arc would go round the right
        // side instead.
        cairo_arc(cr, cx, cy, r * 1.05, M_PI * 0.3, M_PI * 1.7);
        cairo_arc_negative(cr, cx + r * 0.55, cy - r * 0.15, r * 0.8, M_PI * 1.45, M_PI * 0.62);
        cairo_close_path(cr);
        break;
    case 7:
        cairo_move_to(cr, cx, cy - r * 1.1);
        cairo_line_to(cr, cx + r * 1.05, cy + r * 0.8);
        cairo_line_to(cr, cx - r * 1.05, cy + r * 0.8);
        cairo_close_path(cr);
        break;
    case 8:
        // Petals sit 72 degrees apart, starting at the top. Without the new sub-path, cairo would
        // draw a line from the end of one circle to the start of the next.
        for (int petal = 0; petal < 5; ++petal) {
            const double a = -M_PI / 2 + petal * 2 * M_PI / 5;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a), r * 0.5, 0, 2 * M_PI);
        }
        // Neighbouring petals overlap, their centres being about 0.65r apart with a radius of
        // 0.5r. The winding rule keeps the overlaps filled, where even-odd would turn them into
        // holes.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    default: {
        const double arm = r * 0.36;
        const double reach = r * 1.02;
        roundedRectPath(cr, cx - arm, cy - reach, arm * 2, reach * 2, arm * 0.5);
        roundedRectPath(cr, cx - reach, cy - arm, reach * 2, arm * 2, arm * 0.5);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    }
    }
    if (kind == 8 || kind == 9) {
        // Overlapping parts: outline the union by stroking under the fill.
        outline(cr, base.darker(0.55), 3.2, 0.9);
        setColor(cr, base.lighter(0.82), 0.95);
        cairo_fill(cr);
        // The flower's darker heart also closes a small gap: petal centres lie 0.55r out with a
        // radius of 0.5r, so no petal covers the very middle.
        if (kind == 8) {
            cairo_arc(cr, cx, cy, r * 0.32, 0, 2 * M_PI);
            setColor(cr, base.darker(0.1));
            cairo_fill(cr);
        }
    } else {
        paintEmblem(cr, base);
    }
    cairo_restore(cr);
}

void BubbleArt::drawSpread(cairo_t* cr) const
{
    // A rainbow swirl: six coloured wedges under the gloss of a sphere.
    const double cx = kCentre;
    const double cy = kCentre;
    const int wedges[] = {1, 2, 3, 4, 6, 7};
    cairo_save(cr);
    // The wedges reach out to radius 50, past the bubble's 34.5. This clip gives them their round
    // edge, so the outer arc of a wedge is not seen.
    cairo_arc(cr, cx, cy, kRadius, 0, 2 * M_PI);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        const double a0 = i * M_PI / 3 - M_PI / 2;
        cairo_move_to(cr, cx, cy);
        // Curved wedges give the swirl.
        cairo_curve_to(cr, cx + 20 * std::cos(a0 + 0.9), cy + 20 * std::sin(a0 + 0.9), cx + 40 * std::cos(a0 + 0.2),
                       cy + 40 * std::sin(a0 + 0.2), cx + 50 * std::cos(a0), cy + 50 * std::sin(a0));
        cairo_arc(cr, cx, cy, 50, a0, a0 + M_PI / 3);
        const double a1 = a0 + M_PI / 3;
        // Returns to the centre along the next wedge's first side: the same control points in
        // reverse order, with a1 equal to the next a0. Neighbours therefore share one edge
        // exactly; changing the numbers on one side alone would open gaps or overlaps.
        cairo_curve_to(cr, cx + 40 * std::cos(a1 + 0.2), cy + 40 * std::sin(a1 + 0.2), cx + 20 * std::cos(a1 + 0.9),
                       cy + 20 * std::sin(a1 + 0.9), cx, cy);
        cairo_close_path(cr);
        setColor(cr, plainColour(wedges[i]));
        cairo_fill(cr);
    }
    // Shading over the flat wedges: a white highlight up and to the left that fades out by 0.6 of
    // the way, then black that grows to 0.45 opacity at the rim.
    cairo_pattern_t* depth = cairo_pattern_create_radial(cx - 8, cy - 10, 4, cx, cy, kRadius);
    cairo_pattern_add_color_stop_rgba(depth, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(depth, 0.6, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(depth, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, depth);
    cairo_paint(cr);
    // The context holds its own reference to the source pattern, so the local one can be released
    // here.
    cairo_pattern_destroy(depth);
    // Ends the clip as well.
    cairo_restore(cr);
    // A white paint splash in the middle.
    cairo_new_path(cr);
    // The seven blobs reach 9 + 4.6 = 13.6 pixels from the centre and the disc below reaches 10,
    // so the blobs stand out by 3.6 as the splash's lumps.
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * M_PI / 7 + 0.3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + 9 * std::cos(a), cy + 9 * std::sin(a), 4.6, 0, 2 * M_PI);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 10, 0, 2 * M_PI);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    outline(cr, Rgb::hex(0x4a2a6a), 3, 0.8);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // The gloss goes on last, so the splash appears to lie under the shine and not on top of the
    // ball.
    sphereGloss(cr, cx, cy, kRadius, Rgb::hex(0x4a2a6a), Rgb::hex(0xffffff));
}

void BubbleArt::drawFireball(cairo_t* cr) const
{
    const double cx = kCentre;
    const double cy = kCentre;
    // The gradient starts 6 pixels below the centre, which puts the hottest, palest part low in
    // the ball, where the flames rise from.
    cairo_pattern_t* heat = cairo_pattern_create_radial(cx, cy + 6, 2, cx, cy, kRadius);
    addStop(heat, 0, Rgb::hex(0xfff6b0));
    addStop(heat, 0.35, Rgb::hex(0xffc021));
    addStop(heat, 0.7, Rgb::hex(0xff5a12));
    addStop(heat, 1, Rgb::hex(0xb01808));
    cairo_arc(cr, cx, cy, kRadius, 0, 2 * M_PI);
    cairo_set_source(cr, heat);
    cairo_fill(cr);
    cairo_pattern_destroy(heat);
    // Flame tongues licking upwards inside the ball.
    cairo_save(cr);
    // Clipping 2 pixels inside the ball keeps the flames off the dark red rim.
    cairo_arc(cr, cx, cy, kRadius - 2, 0, 2 * M_PI);
    cairo_clip(cr);
    // A row holds the horizontal offset, half width and height of a tongue. The middle one rises
    // 40 from the base at y = 58, so its tip is at 18; the outer two stop at 28.
    const double tongues[][3] = {{-14, 10, 30}, {0, 14, 40}, {14, 10, 30}};
    for (const auto& t : tongues) {
        const double x = cx + t[0];
        const double base = cy + 22;
        const double width = t[1];
        const double height = t[2];
        cairo_move_to(cr, x - width, base);
        cairo_curve_to(cr, x - width, base - height * 0.5, x - width * 0.2, base - height * 0.6, x, base - height);
        cairo_curve_to(cr, x + width * 0.2, base - height * 0.6, x + width, base - height * 0.5, x + width, base);
        cairo_close_path(cr);
        setColor(cr, Rgb::hex(0xffe45c), 0.85);
        cairo_fill_preserve(cr);
        // Here the outline is laid over the fill, so its full width shows, unlike the emblems,
        // whose fill hides the inner half.
        outline(cr, Rgb::hex(0xff7a00), 2, 0.8);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    sphereGloss(cr, cx, cy, kRadius, Rgb::hex(0x8a1404), Rgb::hex(0xffe070));
}

void BubbleArt::drawArrow(cairo_t* cr) const
{
    const double cx = kCentre;
    const double cy = kCentre;
    glossySphere(cr, cx, cy, kRadius, Rgb::hex(0x15a38c));
    cairo_new_path(cr);
    // Shaft, head and fletching of an arrow pointing up.
    roundedRectPath(cr, cx - 3.5, cy - 10, 7, 30, 2);
    // The head's base at cy - 7 lies 3 pixels below the shaft's top at cy - 10, so the two parts
    // overlap and leave no seam.
    cairo_move_to(cr, cx, cy - 25);
    cairo_line_to(cr, cx + 14, cy - 7);
    cairo_line_to(cr, cx - 14, cy - 7);
    cairo_close_path(cr);
    cairo_move_to(cr, cx - 3, cy + 12);
    cairo_line_to(cr, cx - 12, cy + 22);
    cairo_line_to(cr, cx - 12, cy + 13);
    cairo_line_to(cr, cx - 3, cy + 3);
    cairo_close_path(cr);
    cairo_move_to(cr, cx + 3, cy + 12);
    cairo_line_to(cr, cx + 12, cy + 22);
    cairo_line_to(cr, cx + 12, cy + 13);
    cairo_line_to(cr, cx + 3, cy + 3);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    outline(cr, Rgb::hex(0x064a3f), 4);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void BubbleArt::drawThunder(cairo_t* cr) const
{
    const double cx = kCentre;
    const double cy = kCentre;
    glossySphere(cr, cx, cy, kRadius, Rgb::hex(0x3b2f9e));
    // Sparks around the bolt.
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Rows hold the start and end of a spark relative to the centre. They form one path with a
    // single stroke.
    const double sparks[][4] = {{-20, -6, -13, -2}, {18, 4, 24, 9}, {-17, 12, -22, 18}, {14, -16, 19, -21}};
    for (const auto& s : sparks) {
        cairo_move_to(cr, cx + s[0], cy + s[1]);
        cairo_line_to(cr, cx + s[2], cy + s[3]);
    }
    setColor(cr, Rgb::hex(0xbfe8ff), 0.9);
    cairo_stroke(cr);
    // Glow and bolt.
    softGlow(cr, cx, cy, 26, Rgb::hex(0xfff280), 0.7, Rgb::hex(0xfff280));
    lightningPath(cr, cx + 1, cy + 1, 50);
    outline(cr, Rgb::hex(0x7a3d00), 3.5);
    // The colour range covers 50 pixels, the same size as is passed to lightningPath().
    fillVertical(cr, cy - 25, cy + 25, Rgb::hex(0xfff7a0), Rgb::hex(0xffb300));
    cairo_new_path(cr);
}

// The body is smaller than a plain bubble and shifted left and down: centre (34, 39), radius 30.5.
// The cap and fuse go to its upper right.
void BubbleArt::drawBomb(cairo_t* cr) const
{
    const double cx = kCentre - 2;
    const double cy = kCentre + 3;
    const double r = kRadius - 4;
    glossySphere(cr, cx, cy, r, Rgb::hex(0x39404d));
    // Cap and fuse towards the upper right.
    cairo_save(cr);
    // At 0.68r both ways, the cap's origin is about 0.96r from the centre, just inside the body's
    // edge. The quarter-pi turn then makes the cap's own upward direction point to the upper
    // right, so it can be drawn as an upright box.
    cairo_translate(cr, cx + r * 0.68, cy - r * 0.68);
    cairo_rotate(cr, M_PI / 4);
    roundedRectPath(cr, -8, -6, 16, 11, 2.5);
    outline(cr, Rgb::hex(0x1a1d24), 3);
    fillVertical(cr, -6, 5, Rgb::hex(0xb8bec9), Rgb::hex(0x6a7280));
    cairo_new_path(cr);
    cairo_restore(cr);
    // The rotation has been undone, so the fuse is given in plain canvas coordinates. It starts
    // about 1.13r from the centre, beyond the body's edge.
    cairo_move_to(cr, cx + r * 0.8, cy - r * 0.8);
    cairo_curve_to(cr, cx + r * 0.95, cy - r * 1.15, cx + r * 1.2, cy - r * 1.05, cx + r * 1.22, cy - r * 1.28);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, Rgb::hex(0xd9b26a));
    cairo_stroke(cr);
    // The spark.
    const double sx = cx + r * 1.22;
    const double sy = cy - r * 1.3;
    starPath(cr, sx, sy, 9, 3.5, 8);
    setColor(cr, Rgb::hex(0xffe14d));
    cairo_fill(cr);
    starPath(cr, sx, sy, 5, 2, 4, 0.4);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // The bomb's mark: a small white star on the body.
    starPath(cr, cx - 3, cy + 4, 9, 4, 5);
    setColor(cr, Rgb::hex(0xffffff), 0.85);
    cairo_fill(cr);
}

// Draws the halo and badge to be laid over a bubble. The power must be 1 to 5, because it indexes
// the badge colours directly.
Canvas BubbleArt::powerOverlay(int power) const
{
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const Rgb badgeColours[5] = {Rgb::hex(0x2fa84f), Rgb::hex(0xff9a1a), Rgb::hex(0xf0452b), Rgb::hex(0xb23bd6),
                                 Rgb::hex(0x2f8fe8)};
    const Rgb badge = badgeColours[power - 1];
    const Rgb white{1, 1, 1};
    // A golden halo around the bubble.
    cairo_arc(cr, kCentre, kCentre, kCentre - 3.5, 0, 2 * M_PI);
    // A band 5 wide on radius 32.5 reaches 35, inside the half size of 36. The thinner, paler
    // stroke on the same circle gives the band a bright middle line.
    outline(cr, Rgb::hex(0xffd84a), 5, 0.95);
    cairo_new_path(cr);
    cairo_arc(cr, kCentre, kCentre, kCentre - 3.5, 0, 2 * M_PI);
    outline(cr, Rgb::hex(0xfff6c4), 1.6, 0.9);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        // The two quarter-pi terms cancel, so the four sparkles sit at the right, bottom, left and
        // top of the halo.
        const double a = -M_PI / 4 + i * M_PI / 2 + M_PI / 4;
        starPath(cr, kCentre + (kCentre - 3.5) * std::cos(a), kCentre + (kCentre - 3.5) * std::sin(a), 6, 2.2, 4);
        setColor(cr, Rgb::hex(0xfffbe0));
        cairo_fill(cr);
    }
    // The badge saying what the power does, with a white rim that parts it
    // from a bubble of its own colour.
    const double bx = kSize - 18;
    // The badge's centre is (54, 54). With radius 15 and half of the 5-pixel rim it reaches 71.5,
    // so it just fits the 72-pixel canvas.
    const double by = kSize - 18;
    cairo_arc(cr, bx, by, 15, 0, 2 * M_PI);
    outline(cr, white, 5);
    // The order builds the rings: the fill covers everything within radius 15, the dark stroke
    // shows from 15 to 16 and the white one from 16 to 17.5.
    outline(cr, badge.darker(0.6), 2);
    fillVertical(cr, by - 15, by + 15, badge.lighter(0.35), badge.darker(0.1));
    // Without this the badge's circle would still be in the path and be painted again with the
    // first symbol.
    cairo_new_path(cr);
    if (power == 1) {
        // Push-back: two chevrons pointing up.
        for (int i = 0; i < 2; ++i) {
            // The lower chevron runs from by + 8 up to by and the upper one from by to by - 8, so
            // the pair is centred on the badge.
            const double y = by + 5 - i * 8;
            cairo_move_to(cr, bx - 8, y + 3);
            cairo_line_to(cr, bx, y - 5);
            cairo_line_to(cr, bx + 8, y + 3);
        }
        cairo_set_line_width(cr, 3.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, white);
        cairo_stroke(cr);
    } else if (power == 5) {
        // Long aiming guide: a dotted line ending in an arrow head.
        setColor(cr, white);
        // The dots step 5 right and 5 up, the same 45-degree line along which the arrow head
        // points.
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, bx - 8 + i * 5, by + 7 - i * 5, 2.2, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        arrowPath(cr, bx + 5, by - 5, 10, -M_PI / 4);
        cairo_fill(cr);
    } else {
        // Reached for powers 2, 3 and 4, which show "x2", "x3" and "x4".
        const std::string text = "x" + std::to_string(power);
        // The condensed label face keeps the figure legible at this size.
        centredText(cr, _fonts.label(), text, bx, by, 21, white, badge.darker(0.7), 2);
    }
    return canvas;
}

Canvas BubbleArt::deleteTool() const
{
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    glossySphere(cr, kCentre, kCentre, kRadius, Rgb::hex(0xd8dde4));
    cairo_move_to(cr, kCentre - 14, kCentre - 14);
    cairo_line_to(cr, kCentre + 14, kCentre + 14);
    cairo_move_to(cr, kCentre + 14, kCentre - 14);
    cairo_line_to(cr, kCentre - 14, kCentre + 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 12);
    setColor(cr, Rgb::hex(0x7a0d0d));
    // Both strokes use the same cross: the dark one at width 12 is kept as a path, and the red one
    // at width 7 goes over it, leaving a dark border of 2.5 pixels on either side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 7);
    setColor(cr, Rgb::hex(0xe8322e));
    cairo_stroke(cr);
    return canvas;
}

} // namespace assetgen
