/*
 * Paints the board's scenery, launcher, bird and HUD pieces with cairo, one method per picture,
 * each on a new Canvas that it returns. sheetFrames and fineFrames call these methods and pair
 * each result with a file name. Within a method later shapes cover earlier ones, so the order of
 * the drawing steps decides what is visible. Paths survive outline, which is why a fill can follow
 * it directly, and cairo_new_path then drops a path that no plain cairo_fill or cairo_stroke has
 * consumed. Methods that scatter details build their own ArtRandom from a constant seed, so they
 * share no random state with one another.
 */
#include "tools/assetgen/SceneryArt.h"

#include "tools/assetgen/ButtonArt.h"

#include <cmath>

namespace assetgen {
namespace {

// The palette shared by the pictures below; light and shadow are derived from these with lighter,
// darker and mix, so changing one value shifts the whole shading of what uses it.
constexpr Rgb kBark = Rgb::hex(0x8a5a34);
constexpr Rgb kBarkDark = Rgb::hex(0x4a2a14);
constexpr Rgb kWood = Rgb::hex(0xc98a4b);
constexpr Rgb kMoss = Rgb::hex(0x5aa83a);
constexpr Rgb kLeaf = Rgb::hex(0x4caf3f);
constexpr Rgb kBrass = Rgb::hex(0xf0b838);
constexpr Rgb kInk = Rgb::hex(0x3b2314);

// Fans `count` leaves out from one point at random angles, each 0.7 to 1.1 times `size` long; a
// size of 9 gives lengths from 6.3 to 9.9. The generator is the caller's and is advanced for every
// leaf, so a different count also changes what the caller draws from it afterwards.
void leafCluster(cairo_t* cr, ArtRandom& random, double x, double y, int count, double size)
{
    for (int i = 0; i < count; ++i) {
        const double angle = random.range(0, 2 * M_PI);
        const double length = size * random.range(0.7, 1.1);
        const Rgb shade = kLeaf.mix(Rgb::hex(0x8bd34a), random.uniform() * 0.6).darker(random.uniform() * 0.25);
        leafPath(cr, x, y, length, length * 0.38, angle);
        outline(cr, shade.darker(0.55), 2);
        setColor(cr, shade);
        cairo_fill(cr);
        // The vein.
        cairo_move_to(cr, x, y);
        // The vein follows the leaf's own angle and stops at 80% of its length, short of the tip.
        cairo_line_to(cr, x + length * 0.8 * std::cos(angle), y + length * 0.8 * std::sin(angle));
        cairo_set_line_width(cr, 1.2);
        setColor(cr, shade.lighter(0.35), 0.8);
        cairo_stroke(cr);
    }
}

} // namespace

Canvas SceneryArt::wall() const
{
    // A log standing on end, 40 x 400 (the game stretches it to the screen height).
    Canvas canvas(40, 400);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 2, 0, 36, 400);
    // The gradient spans exactly the log's width, 2 to 38, and is brightest at 0.3, which is x =
    // 12.8; dark stops at both sides make the flat rectangle look round.
    cairo_pattern_t* body = cairo_pattern_create_linear(2, 0, 38, 0);
    addStop(body, 0, kBark.darker(0.35));
    addStop(body, 0.3, kBark.lighter(0.25));
    addStop(body, 0.7, kBark);
    addStop(body, 1, kBark.darker(0.45));
    cairo_set_source(cr, body);
    cairo_fill(cr);
    // cairo_set_source took its own reference to the pattern, so this releases only the one held
    // here. Each pattern created in these methods needs such a call.
    cairo_pattern_destroy(body);
    ArtRandom random(11);
    // Grain.
    for (int i = 0; i < 7; ++i) {
        // Seven grain lines from x = 6 to 33.6; with the wobble of 1.2 they stay between 4.8 and
        // 34.8, inside the log.
        double x = 6 + i * 4.6;
        cairo_move_to(cr, x, 0);
        for (int y = 0; y <= 400; y += 40) {
            cairo_line_to(cr, x + random.range(-1.2, 1.2), y);
        }
        cairo_set_line_width(cr, 1.2);
        setColor(cr, kBarkDark, 0.35);
        cairo_stroke(cr);
    }
    // Knots and moss.
    for (int i = 0; i < 3; ++i) {
        // Knots sit around y = 60, 190 and 320, give or take 20. The moss hangs about 50 lower, so
        // the last patch can be centred as low as 320 + 20 + 50 + 10 = 400, where the canvas edge
        // cuts it off.
        const double y = 60 + i * 130 + random.range(-20, 20);
        ellipsePath(cr, 20 + random.range(-6, 6), y, 5, 9);
        setColor(cr, kBarkDark, 0.8);
        cairo_fill_preserve(cr);
        outline(cr, kBark.lighter(0.3), 1.5, 0.7);
        // Without this the first moss arc would be joined to the knot's ellipse, which is still
        // the current path, and the knot would be filled again in green.
        cairo_new_path(cr);
        for (int k = 0; k < 5; ++k) {
            cairo_arc(cr, random.range(4, 36), y + 50 + random.range(-10, 10), random.range(3, 6), 0, 2 * M_PI);
            setColor(cr, kMoss.darker(random.uniform() * 0.3), 0.9);
            cairo_fill(cr);
        }
    }
    // Drawn last so that the dark edge lies over the grain and moss that come near the sides.
    cairo_rectangle(cr, 1, 0, 38, 400);
    outline(cr, kInk, 2.5);
    cairo_new_path(cr);
    return canvas;
}

Canvas SceneryArt::grass() const
{
    // 640 x 80: earth at the bottom, blades and flowers reaching up.
    Canvas canvas(640, 80);
    cairo_t* cr = canvas.cr();
    ArtRandom random(23);
    cairo_move_to(cr, 0, 80);
    cairo_line_to(cr, 0, 44);
    // Each step adds one hump 32 wide, rising from y = 44 to 36.5 at its middle. The last one
    // starts at x = 640 and ends at 672, outside the canvas, so the slanted closing edge from
    // there down to (640, 80) stays out of sight.
    for (int x = 0; x <= 640; x += 32) {
        cairo_curve_to(cr, x + 8, 34, x + 24, 34, x + 32, 44);
    }
    cairo_line_to(cr, 640, 80);
    cairo_close_path(cr);
    fillVertical(cr, 34, 80, Rgb::hex(0x6cc24a), Rgb::hex(0x2e7a2a));
    cairo_new_path(cr);
    for (int i = 0; i < 220; ++i) {
        const double x = random.range(0, 640);
        const double h = random.range(14, 34);
        const double lean = random.range(-8, 8);
        const Rgb shade = Rgb::hex(0x5fb845).mix(Rgb::hex(0x9ee05a), random.uniform()).darker(random.uniform() * 0.3);
        // A blade is two curves, up the left side to the tip and down the right, on a base 6 wide.
        // The base at y = 48 is below the earth's top edge, so blades grow out of the green
        // without a gap; tips end between y = 14 and 34.
        cairo_move_to(cr, x - 3, 48);
        cairo_curve_to(cr, x - 1, 48 - h * 0.5, x + lean * 0.5, 48 - h * 0.8, x + lean, 48 - h);
        cairo_curve_to(cr, x + lean * 0.4, 48 - h * 0.6, x + 2, 48 - h * 0.4, x + 3, 48);
        cairo_close_path(cr);
        setColor(cr, shade);
        cairo_fill(cr);
    }
    const Rgb petals[] = {Rgb::hex(0xffffff), Rgb::hex(0xffd84a), Rgb::hex(0xff7eb6), Rgb::hex(0xb08cff)};
    for (int i = 0; i < 16; ++i) {
        // One flower per 40 pixels, shifted by up to 12, so centres run from 8 to 632. A petal
        // reaches 4 + 3.2 = 7.2 from the centre, which keeps the outermost flowers just inside the
        // 640 width.
        const double x = 20 + i * 40 + random.range(-12, 12);
        const double y = random.range(22, 40);
        const Rgb colour = petals[i % 4];
        for (int p = 0; p < 5; ++p) {
            // Five petals 72 degrees apart; the yellow centre is painted after them to cover where
            // they meet.
            const double a = p * 2 * M_PI / 5;
            cairo_arc(cr, x + 4 * std::cos(a), y + 4 * std::sin(a), 3.2, 0, 2 * M_PI);
            setColor(cr, colour);
            cairo_fill(cr);
        }
        cairo_arc(cr, x, y, 2.4, 0, 2 * M_PI);
        setColor(cr, Rgb::hex(0xf5a300));
        cairo_fill(cr);
    }
    return canvas;
}

Canvas SceneryArt::rope() const
{
    // The danger line: a twisted rope in red and cream, 400 x 14.
    Canvas canvas(400, 14);
    cairo_t* cr = canvas.cr();
    roundedRectPath(cr, 0, 2, 400, 10, 5);
    setColor(cr, Rgb::hex(0x7a1a12));
    cairo_fill(cr);
    // Stripes begin before the left end and run past the right one, because each leans 6 to the
    // right over the rope's height. They are 6 wide at a pitch of 12, so the dark red base shows
    // through as gaps of the same width.
    for (int x = -10; x < 410; x += 12) {
        cairo_move_to(cr, x, 12);
        cairo_line_to(cr, x + 6, 12);
        cairo_line_to(cr, x + 12, 2);
        cairo_line_to(cr, x + 6, 2);
        cairo_close_path(cr);
        // The integer division numbers the stripes: x = 2 gives 0 and red, x = 14 gives 1 and
        // cream, x = 26 gives 2 and red again. The 12 has to match the loop's step.
        setColor(cr, ((x / 12) % 2 == 0) ? Rgb::hex(0xe8412f) : Rgb::hex(0xfff1d6));
        cairo_fill(cr);
    }
    roundedRectPath(cr, 0.5, 2, 399, 10, 5);
    outline(cr, Rgb::hex(0x5a140e), 1.5);
    cairo_new_path(cr);
    // A translucent white band over the upper part, laid across stripes and outline alike, gives
    // the rope its sheen.
    cairo_rectangle(cr, 0, 3, 400, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    return canvas;
}

Canvas SceneryArt::ropePeg() const
{
    Canvas canvas(26, 26);
    cairo_t* cr = canvas.cr();
    glossySphere(cr, 13, 13, 11, kBrass);
    cairo_move_to(cr, 8, 13);
    cairo_line_to(cr, 18, 13);
    cairo_set_line_width(cr, 2);
    setColor(cr, kBrass.darker(0.6));
    cairo_stroke(cr);
    return canvas;
}

Canvas SceneryArt::barrel(int pixelsPerPoint) const
{
    // 56 x 120; the pivot is 24 pixels above the bottom edge, the muzzle at the top.
    Canvas canvas(56 * pixelsPerPoint, 120 * pixelsPerPoint);
    cairo_t* cr = canvas.cr();
    // From here on coordinates and line widths are in points, so one set of numbers serves any
    // density; at 2 the canvas is 112 x 240 pixels. The pivot lies at y = 96, which is 20% up from
    // the bottom.
    cairo_scale(cr, pixelsPerPoint, pixelsPerPoint);
    cairo_move_to(cr, 8, 14);
    cairo_line_to(cr, 48, 14);
    cairo_line_to(cr, 44, 116);
    cairo_line_to(cr, 12, 116);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(8, 0, 48, 0);
    addStop(body, 0, kWood.darker(0.35));
    addStop(body, 0.35, kWood.lighter(0.35));
    addStop(body, 0.65, kWood);
    addStop(body, 1, kWood.darker(0.45));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    outline(cr, kInk, 3);
    cairo_new_path(cr);
    // Brass bands.
    for (double y : {20.0, 56.0, 92.0}) {
        // The barrel's side moves inward from x = 8 at y = 14 to x = 12 at y = 116, 4 over a
        // height of 102, and the band follows it with 2 to spare on each side. At y = 56 the inset
        // is about 9.65, so the band starts at 7.65 and is about 40.7 wide. A change to the
        // barrel's corners must be carried over here.
        const double inset = 8 + (y - 14) * 4 / 102;
        roundedRectPath(cr, inset - 2, y, 56 - 2 * inset + 4, 9, 3);
        outline(cr, kInk, 2.5);
        fillVertical(cr, y, y + 9, kBrass.lighter(0.4), kBrass.darker(0.25));
        cairo_new_path(cr);
    }
    // The muzzle, seen slightly from above.
    ellipsePath(cr, 28, 13, 22, 7);
    // The ellipse spans x = 6 to 50 and y = 6 to 20, so it hides the straight top edge of the
    // barrel at y = 14. The vertical gradient below uses the same 6 to 20.
    outline(cr, kInk, 3);
    fillVertical(cr, 6, 20, kBrass.lighter(0.3), kBrass.darker(0.3));
    cairo_new_path(cr);
    // The smaller dark ellipse on the same centre is the opening; what remains of the brass around
    // it reads as the rim.
    ellipsePath(cr, 28, 13, 15, 4);
    setColor(cr, Rgb::hex(0x2a160a));
    cairo_fill(cr);
    return canvas;
}

Canvas SceneryArt::wheel(int pixelsPerPoint) const
{
    // 110 x 110, centred on the pivot, behind the barrel.
    Canvas canvas(110 * pixelsPerPoint, 110 * pixelsPerPoint);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, pixelsPerPoint, pixelsPerPoint);
    const double c = 55;
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, a);
        // One tooth, reaching from 37 to 53 out from the centre. Cairo stores path points already
        // transformed, so cairo_restore undoes the rotation but leaves the tooth where it is. The
        // twelve teeth gather in one path that is outlined and filled once after the loop, which
        // relies on roundedRectPath adding to the path instead of clearing it.
        roundedRectPath(cr, -7, -53, 14, 16, 3);
        cairo_restore(cr);
    }
    outline(cr, kInk, 2.5);
    setColor(cr, kWood.darker(0.2));
    cairo_fill(cr);
    // The disc's radius of 42 covers the inner ends of the teeth at 37, so it must be painted
    // after them.
    cairo_arc(cr, c, c, 42, 0, 2 * M_PI);
    outline(cr, kInk, 3);
    // The light spot is shifted up and to the left of the centre, and the outer radius of 44 goes
    // a little past the disc's 42, so the shading runs on to its edge.
    cairo_pattern_t* face = cairo_pattern_create_radial(c - 12, c - 14, 4, c, c, 44);
    addStop(face, 0, kWood.lighter(0.3));
    addStop(face, 1, kWood.darker(0.3));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        // Each spoke starts with its own move, so the six stay separate lines in one path and a
        // single stroke paints them. They end at radius 36, under the ring drawn next.
        cairo_move_to(cr, c + 14 * std::cos(a), c + 14 * std::sin(a));
        cairo_line_to(cr, c + 36 * std::cos(a), c + 36 * std::sin(a));
    }
    cairo_set_line_width(cr, 6);
    setColor(cr, kWood.darker(0.45));
    cairo_stroke(cr);
    cairo_arc(cr, c, c, 36, 0, 2 * M_PI);
    outline(cr, kWood.darker(0.45), 4);
    cairo_new_path(cr);
    return canvas;
}

Canvas SceneryArt::stump(int pixelsPerPoint) const
{
    // 150 x 56: stands from 40 points below the pivot; a cradle at the top
    // holds the barrel's foot.
    Canvas canvas(150 * pixelsPerPoint, 56 * pixelsPerPoint);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, pixelsPerPoint, pixelsPerPoint);
    // The outline is symmetric about x = 75: a point at x on the left has its partner at 150 - x,
    // as 28 and 122 or 50 and 100. Changing one side means changing the other. The curve between
    // 50 and 100 is the cradle, which dips from y = 16 to 29.5 in the middle.
    cairo_move_to(cr, 4, 56);
    cairo_curve_to(cr, 14, 50, 22, 40, 28, 22);
    cairo_line_to(cr, 50, 16);
    cairo_curve_to(cr, 58, 34, 92, 34, 100, 16);
    cairo_line_to(cr, 122, 22);
    cairo_curve_to(cr, 128, 40, 136, 50, 146, 56);
    cairo_close_path(cr);
    outline(cr, kInk, 3);
    fillVertical(cr, 16, 56, kBark.lighter(0.2), kBark.darker(0.3));
    cairo_new_path(cr);
    // Bark ridges and the cut top rim.
    for (double x : {40.0, 62.0, 88.0, 110.0}) {
        // The ridges start at y = 34, below the deepest point of the cradle, so none of them shows
        // above the wood.
        cairo_move_to(cr, x, 34);
        cairo_curve_to(cr, x - 2, 42, x + 2, 48, x - 1, 55);
    }
    cairo_set_line_width(cr, 2);
    setColor(cr, kBarkDark, 0.6);
    cairo_stroke(cr);
    // Repeats the top edge of the outline above, point for point, and has to be kept equal to it.
    // It is stroked last so that the pale cut wood covers the dark outline there.
    cairo_move_to(cr, 28, 22);
    cairo_line_to(cr, 50, 16);
    cairo_curve_to(cr, 58, 34, 92, 34, 100, 16);
    cairo_line_to(cr, 122, 22);
    cairo_set_line_width(cr, 5);
    setColor(cr, Rgb::hex(0xe8c08a));
    cairo_stroke(cr);
    return canvas;
}

Canvas SceneryArt::socket(int pixelsPerPoint) const
{
    // 64 x 64: a brass ring centred on the pivot; the loaded bubble sits in it.
    Canvas canvas(64 * pixelsPerPoint, 64 * pixelsPerPoint);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, pixelsPerPoint, pixelsPerPoint);
    cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
    // The inner circle runs the opposite way to the outer one. Under cairo's default winding rule
    // the two cancel inside radius 20 and leave a transparent hole; run the same way round, they
    // would fill it with brass.
    cairo_arc_negative(cr, 32, 32, 20, 2 * M_PI, 0);
    cairo_pattern_t* ring = cairo_pattern_create_linear(0, 2, 0, 62);
    addStop(ring, 0, kBrass.lighter(0.5));
    addStop(ring, 0.5, kBrass);
    addStop(ring, 1, kBrass.darker(0.4));
    cairo_set_source(cr, ring);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(ring);
    outline(cr, kInk, 2.5);
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        // Eight rivets 45 degrees apart, turned by half a step so that none lies straight up or to
        // the side. Radius 25 is the middle of the ring between 20 and 30.
        const double a = i * M_PI / 4 + M_PI / 8;
        cairo_arc(cr, 32 + 25 * std::cos(a), 32 + 25 * std::sin(a), 2, 0, 2 * M_PI);
        setColor(cr, kBrass.darker(0.55));
        cairo_fill(cr);
    }
    return canvas;
}

Canvas SceneryArt::guideDot() const
{
    // A white disc in a dark rim, no glow (the background's fireflies glow):
    // the game tints it in the loaded bubble's colour, the rim stays dark.
    Canvas canvas(24, 24);
    cairo_t* cr = canvas.cr();
    cairo_arc(cr, 12, 12, 10.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.1, 0.06, 0.04, 0.85);
    cairo_fill(cr);
    // The white disc is 3 smaller in radius than the dark one beneath it, and that difference is
    // the visible rim.
    cairo_arc(cr, 12, 12, 7.5, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return canvas;
}

Canvas SceneryArt::bird(int frame) const
{
    // 160 x 120 pixels, shown at half size; its feet reach down to where the
    // carried bubble hangs, 30 points below its centre.
    Canvas canvas(160, 120);
    cairo_t* cr = canvas.cr();
    const Rgb feather = Rgb::hex(0x3f8fe0);
    const Rgb belly = Rgb::hex(0xfff1c9);
    // Wing rotation in radians for the four frames. With y pointing down, the negative angle lifts
    // the wing and 0.85 lowers it; 0.1 occurs twice, on the way down and on the way up, so that
    // the frames can loop without a jump.
    const double wingAngles[4] = {-0.5, 0.1, 0.85, 0.1};
    // Frames count from 1, and `frame` must be at least 1, since 0 would give the index -1. Frame
    // 3 picks 0.85, and frame 5 would wrap round to the first angle.
    const double wing = wingAngles[(frame - 1) % 4];
    // Draws one wing from its root at (80 + side * 14, 52); `side` is 1 or -1 and `shade` darkens
    // it. The mirroring scale comes before the rotation, so the angle is mirrored as well and both
    // wings rise and fall together.
    auto drawWing = [&](double side, double shade) {
        cairo_save(cr);
        cairo_translate(cr, 80 + side * 14, 52);
        cairo_scale(cr, side, 1);
        cairo_rotate(cr, wing);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 20, -34, 50, -40, 66, -30);
        cairo_curve_to(cr, 58, -22, 60, -14, 50, -10);
        cairo_curve_to(cr, 44, -4, 40, 2, 28, 6);
        cairo_curve_to(cr, 18, 10, 8, 10, 0, 8);
        cairo_close_path(cr);
        outline(cr, Rgb::hex(0x143a66), 3.5);
        fillVertical(cr, -40, 10, feather.lighter(0.35).darker(shade), feather.darker(0.2 + shade));
        cairo_new_path(cr);
        cairo_restore(cr);
    };
    // This wing goes first, and slightly darker, so that the body covers its root and it appears
    // to be on the far side.
    drawWing(-1, 0.15);
    // Legs reaching down.
    for (double x : {72.0, 88.0}) {
        cairo_move_to(cr, x, 78);
        cairo_line_to(cr, x, 92);
        cairo_line_to(cr, x - 5, 98);
        cairo_move_to(cr, x, 92);
        cairo_line_to(cr, x + 5, 98);
    }
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, Rgb::hex(0xf08a1a));
    cairo_stroke(cr);
    // Tail, body, belly.
    cairo_move_to(cr, 66, 70);
    cairo_line_to(cr, 50, 100);
    cairo_line_to(cr, 62, 96);
    cairo_line_to(cr, 66, 106);
    cairo_line_to(cr, 76, 76);
    cairo_close_path(cr);
    outline(cr, Rgb::hex(0x143a66), 3);
    setColor(cr, feather.darker(0.2));
    cairo_fill(cr);
    // The body must come after the far wing, the legs and the tail: it hides the wing's root, the
    // leg tops at y = 78 and the upper end of the tail.
    ellipsePath(cr, 80, 58, 28, 25);
    outline(cr, Rgb::hex(0x143a66), 3.5);
    fillVertical(cr, 33, 83, feather.lighter(0.3), feather.darker(0.15));
    cairo_new_path(cr);
    ellipsePath(cr, 82, 66, 17, 15);
    setColor(cr, belly);
    cairo_fill(cr);
    // Face: crest, eyes, beak.
    for (int i = 0; i < 3; ++i) {
        // The three crest leaves fan around straight up, which is -M_PI / 2 here: they are turned
        // by -0.5, -0.05 and 0.4 radians from it. Their base at y = 36 lies just inside the top of
        // the body.
        leafPath(cr, 78 + i * 4, 36, 16, 5, -M_PI / 2 - 0.5 + i * 0.45);
        outline(cr, Rgb::hex(0x143a66), 2);
        setColor(cr, feather);
        cairo_fill(cr);
    }
    for (double x : {72.0, 92.0}) {
        ellipsePath(cr, x, 50, 6, 7);
        setColor(cr, Rgb::hex(0xffffff));
        cairo_fill_preserve(cr);
        outline(cr, Rgb::hex(0x143a66), 1.8);
        cairo_new_path(cr);
        // Pupil and highlight are shifted to the right by the same amounts in both eyes, not
        // mirrored, so the bird looks in one direction.
        cairo_arc(cr, x + 1.5, 51, 3.6, 0, 2 * M_PI);
        setColor(cr, Rgb::hex(0x111111));
        cairo_fill(cr);
        cairo_arc(cr, x + 2.5, 49.5, 1.3, 0, 2 * M_PI);
        setColor(cr, Rgb::hex(0xffffff));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 76, 58);
    cairo_line_to(cr, 88, 58);
    cairo_line_to(cr, 82, 68);
    cairo_close_path(cr);
    outline(cr, Rgb::hex(0x8a3d00), 2);
    setColor(cr, Rgb::hex(0xffb22e));
    cairo_fill(cr);
    // The near wing is painted last, over the body, the opposite of the far one.
    drawWing(1, 0);
    return canvas;
}

Canvas SceneryArt::topBar() const
{
    // 480 x 70: a carved plank across the top with a fringe of leaves along
    // the right of its lower edge (the target bar takes the left). It stays
    // short so that, scaled by 0.95, the board's top row and the rope above
    // it show beneath it.
    Canvas canvas(480, 70);
    cairo_t* cr = canvas.cr();
    ArtRandom random(31);
    // The plank overshoots the canvas on the left, right and top, so its rounded corners and three
    // of its edges fall outside. Only the lower edge at y = 68 is seen, running straight across
    // the full width.
    roundedRectPath(cr, -20, -20, 520, 88, 18);
    cairo_pattern_t* plank = cairo_pattern_create_linear(0, 0, 0, 68);
    addStop(plank, 0, Rgb::hex(0x8a552c));
    addStop(plank, 0.6, Rgb::hex(0x74431f));
    addStop(plank, 1, Rgb::hex(0x5a3215));
    cairo_set_source(cr, plank);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(plank);
    outline(cr, kInk, 4);
    cairo_new_path(cr);
    // Wood grain.
    for (int i = 0; i < 6; ++i) {
        // Grain lines lie around y = 7 to 57. The shift of the whole line and the wobble of each
        // point add up to at most 4, so the lowest stays above y = 61.
        const double y = 7 + i * 10 + random.range(-2, 2);
        cairo_move_to(cr, 0, y);
        for (int x = 0; x <= 480; x += 60) {
            cairo_line_to(cr, x, y + random.range(-2, 2));
        }
        cairo_set_line_width(cr, 1.4);
        setColor(cr, Rgb::hex(0x3e220c), 0.3);
        cairo_stroke(cr);
    }
    // A lighter bevel along the lower edge.
    cairo_move_to(cr, 10, 63);
    cairo_line_to(cr, 470, 63);
    cairo_set_line_width(cr, 3);
    setColor(cr, Rgb::hex(0xb57a45), 0.7);
    cairo_stroke(cr);
    // Small leaves on the edge, short enough to stay inside the picture.
    for (int x = 214; x < 480; x += 28) {
        // The leaves draw on the same generator as the grain, so another number of grain lines or
        // points also rearranges the leaves.
        leafCluster(cr, random, x + random.range(-5, 5), 61, 3, 9);
    }
    return canvas;
}

Canvas SceneryArt::hangingLeaves(bool left) const
{
    // 90 x 150: a vine hanging from its top corner over the wall.
    Canvas canvas(90, 150);
    cairo_t* cr = canvas.cr();
    ArtRandom random(left ? 41 : 43);
    // The two vines mirror each other in a picture 90 wide: the top is at 70 or 20, the curve's
    // offsets change sign, and both end at x = 45. The seeds differ, so the leaves are not mirror
    // images.
    const double topX = left ? 70 : 20;
    cairo_move_to(cr, topX, 0);
    cairo_curve_to(cr, topX + (left ? -30 : 30), 40, topX + (left ? 10 : -10), 90, 45, 140);
    cairo_set_line_width(cr, 4);
    setColor(cr, Rgb::hex(0x3b6a22));
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        // Leaf positions come from this formula, a straight line from the top to x = 45 with a
        // sideways sway, and not from the vine's curve; reshaping the vine does not move them. For
        // the left vine i = 4 gives t = 0.5, x = 57.5 - 8.4 = 49.1 and y = 73. Cluster size
        // shrinks from 22 at the top to 16 at the bottom.
        const double x = topX + (45 - topX) * t + std::sin(t * 5) * 14 * (left ? -1 : 1);
        const double y = t * 138 + 4;
        leafCluster(cr, random, x, y, 2, 22 - t * 6);
    }
    return canvas;
}

Canvas SceneryArt::valuePanel(int width, int icon) const
{
    // A dark inset box for a HUD number, with a small icon at its left end;
    // short enough to sit in the top bar above the target bar.
    const int height = 40;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    roundedRectPath(cr, 2, 2, width - 4, height - 4, 15);
    setColor(cr, Rgb::hex(0x2a1608), 0.72);
    cairo_fill_preserve(cr);
    outline(cr, Rgb::hex(0xe8c08a), 2.5);
    cairo_new_path(cr);
    // The icon's centre is a fixed distance from the left end, so a wider panel gains room only to
    // the right of it.
    const double ix = 24;
    const double iy = height / 2.0;
    const Rgb ring = Rgb::hex(0x3b2314);
    // 0 is a star, 1 a flag and 2 a clock; any other value, such as the 3 that sheetFrames passes,
    // gives the bubbles.
    switch (icon) {
    case 0:
        starPath(cr, ix, iy + 1, 13, 6, 5);
        outline(cr, Rgb::hex(0x8a4b00), 3);
        fillVertical(cr, iy - 13, iy + 13, Rgb::hex(0xfff08a), Rgb::hex(0xffa800));
        cairo_new_path(cr);
        break;
    case 1:
        // A flag on a pole: the level.
        cairo_move_to(cr, ix - 8, iy + 13);
        cairo_line_to(cr, ix - 8, iy - 13);
        cairo_set_line_width(cr, 3);
        setColor(cr, Rgb::hex(0xe8c08a));
        cairo_stroke(cr);
        cairo_move_to(cr, ix - 7, iy - 13);
        cairo_curve_to(cr, ix, iy - 16, ix + 6, iy - 8, ix + 14, iy - 10);
        cairo_line_to(cr, ix + 14, iy + 1);
        // The lower edge runs back from right to left with the same wave, 11 to 12 below the upper
        // one, so the cloth keeps its height.
        cairo_curve_to(cr, ix + 6, iy + 3, ix, iy - 4, ix - 7, iy - 1);
        cairo_close_path(cr);
        outline(cr, Rgb::hex(0x6a0d0d), 2);
        setColor(cr, Rgb::hex(0xe8412f));
        cairo_fill(cr);
        break;
    case 2:
        ButtonArt::drawIcon(cr, ButtonArt::Icon::Clock, ix, iy, 26, ring);
        break;
    default:
        // Rows left: three small bubbles stacked.
        glossySphere(cr, ix - 6, iy + 6, 6, Rgb::hex(0xe8322e));
        glossySphere(cr, ix + 6, iy + 6, 6, Rgb::hex(0x2f62e0));
        glossySphere(cr, ix, iy - 5, 6, Rgb::hex(0xffcf1f));
        break;
    }
    return canvas;
}

Canvas SceneryArt::barBase() const
{
    // 172 x 10: thin enough to fit under the value panels in the top bar.
    Canvas canvas(172, 10);
    cairo_t* cr = canvas.cr();
    // The radius is half the height of 7, which makes both ends half circles; the inset of 1.5
    // leaves room for the outline.
    roundedRectPath(cr, 1.5, 1.5, 169, 7, 3.5);
    setColor(cr, Rgb::hex(0x2a1608), 0.8);
    cairo_fill_preserve(cr);
    outline(cr, Rgb::hex(0xe8c08a), 2);
    cairo_new_path(cr);
    return canvas;
}

Canvas SceneryArt::barCap() const
{
    // The left end of the fill; the right end is the same frame mirrored.
    Canvas canvas(10, 5);
    cairo_t* cr = canvas.cr();
    // With y pointing down this arc runs from the bottom over the left to the top, a half circle
    // as high as the canvas. The lines then continue to the right edge, which stays square to meet
    // the fill.
    cairo_arc(cr, 2.5, 2.5, 2.5, M_PI / 2, 3 * M_PI / 2);
    cairo_line_to(cr, 10, 0);
    cairo_line_to(cr, 10, 5);
    cairo_close_path(cr);
    // Height, gradient range and both colours equal those in barFill; change them together, or the
    // colour will step where cap and fill meet.
    fillVertical(cr, 0, 5, Rgb::hex(0xb8f06a), Rgb::hex(0x3a9a22));
    cairo_new_path(cr);
    return canvas;
}

Canvas SceneryArt::barFill() const
{
    Canvas canvas(16, 5);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 16, 5);
    fillVertical(cr, 0, 5, Rgb::hex(0xb8f06a), Rgb::hex(0x3a9a22));
    cairo_new_path(cr);
    // A highlight one pixel high. Like the gradient it does not vary along x, so every column is
    // the same and the frame can be stretched sideways without distortion.
    cairo_rectangle(cr, 0, 1, 16, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    return canvas;
}

Canvas SceneryArt::barKnob() const
{
    Canvas canvas(7, 7);
    // A radius of 3.3 around 3.5 leaves 0.2 free on every side of the 7 x 7 canvas.
    glossySphere(canvas.cr(), 3.5, 3.5, 3.3, Rgb::hex(0x38b443));
    return canvas;
}

// The four pieces are overlaid on each other, so all must be drawn with the same pixels per point.
// The numbers in the names do not follow the stacking: 2 is the socket and 3 the wheel.
PictureList SceneryArt::fineFrames() const
{
    PictureList frames;
    frames.push_back({"sung1.png", barrel(2)});
    frames.push_back({"sung2.png", socket(2)});
    frames.push_back({"sung3.png", wheel(2)});
    frames.push_back({"sung4.png", stump(2)});
    return frames;
}

PictureList SceneryArt::sheetFrames() const
{
    PictureList frames;
    frames.push_back({"thanhdoc.png", wall()});
    frames.push_back({"co.png", grass()});
    frames.push_back({"day.png", rope()});
    frames.push_back({"ica.png", ropePeg()});
    frames.push_back({"chihuong.png", guideDot()});
    // Counts from 1 because bird subtracts 1 to find its wing angle; the same number goes into the
    // name, giving "trym1.png" to "trym4.png".
    for (int frame = 1; frame <= 4; ++frame) {
        frames.push_back({"trym" + std::to_string(frame) + ".png", bird(frame)});
    }
    frames.push_back({"top.png", topBar()});
    frames.push_back({"leaves_left.png", hangingLeaves(true)});
    frames.push_back({"leaves.png", hangingLeaves(false)});
    // The game centres its numbers in these panels: the wide ones take a
    // six-digit score, the narrow ones "100" clear of the icon.
    frames.push_back({"diem.png", valuePanel(180, 0)});
    frames.push_back({"level.png", valuePanel(140, 1)});
    frames.push_back({"time_d.png", valuePanel(180, 2)});
    frames.push_back({"diem_a.png", valuePanel(140, 3)});
    frames.push_back({"timebar_base.png", barBase()});
    frames.push_back({"timebar_rear.png", barCap()});
    frames.push_back({"timebar.png", barFill()});
    frames.push_back({"timebar_sphere.png", barKnob()});
    return frames;
}

} // namespace assetgen
