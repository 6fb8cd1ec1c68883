/*
 * Decides which cells of a level hold bubbles. draw() picks a test function for the kind, and
 * fill() calls it for each usable cell within the wanted rows, handing it the cell's place as a
 * Spot; accepted cells are marked Unpainted. The tests keep no state and look at one cell at a
 * time, so they may leave parts floating, and fill() ends with a pass that makes the whole shape
 * hang from the top. draw() does not check rows against minimumRows() and maximumRows(), and
 * several tests divide by numbers that reach zero on very low boards, so callers must keep to
 * those limits.
 */
#include "tools/levelgen/LevelShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

// Where a cell lies in the drawing: x across (0..10, centre 5), y down from
// the top row (both in cell widths), depth in rows below the top row, and the
// drawing's full height in rows and in cell widths.
struct Spot {
    double x;
    double y;
    int depth;
    int rows;
    double height;
    // Copied from the tweak; heart() is the one drawing that reads it.
    bool beam;
};

using Drawing = std::function<bool(const Spot&)>;

constexpr double Centre = 5.0;

double rowsToHeight(int rows)
{
    // Measured to the last row itself, not to its lower edge, so a cell in the last row has y
    // equal to height.
    return LevelGrid::down(LevelGrid::TopRow - (rows - 1));
}

LevelGrid fill(int rows, ShapeTweak tweak, const Drawing& drawing)
{
    LevelGrid grid;
    for (LevelGrid::Cell cell : LevelGrid::usableCells()) {
        const int depth = LevelGrid::depth(cell.row);
        if (depth >= rows) {
            continue;
        }
        // The tweak is undone here: the cell's board position is taken back into the untweaked
        // drawing, so the tests know nothing of it. With stretch 2 and no shift, a cell at 9 is
        // tested as 5 + 4 / 2 = 7, which makes the shape twice as wide. stretch must not be 0, and
        // x can fall outside 0..10.
        const double x = Centre + (LevelGrid::across(cell.column, cell.row) - Centre - tweak.shift) / tweak.stretch;
        const Spot spot{x, LevelGrid::down(cell.row), depth, rows, rowsToHeight(rows), tweak.beam};
        if (drawing(spot)) {
            grid.set(cell, LevelGrid::Unpainted);
        }
    }
    // This has to follow the loop, since what floats is known only once every cell has been
    // tested.
    grid.hangFloatingParts();
    return grid;
}

double triangleWave(double t)
{
    // Period 1: the wave is -1 at t = 0, 0 at 0.25, 1 at 0.5 and 0 again at 0.75.
    const double f = t - std::floor(t);
    return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
}

bool topRow(const Spot& s)
{
    return s.depth == 0;
}

bool banner(const Spot& s, int variant)
{
    if (s.depth < s.rows - 1) {
        return true;
    }
    // The last row is a fringe: every other cell, or every third.
    const int step = 2 + variant % 2;
    return static_cast<int>(std::floor(s.x)) % step == 0;
}

bool funnel(const Spot& s)
{
    // Narrows from 5.5 at the top to 1 in the last row; with 5 rows, depth 2 gives 5.5 - 2 * 1.125
    // = 3.25. The max() avoids a division by zero for a single row.
    const double halfWidth = 5.5 - s.depth * (4.5 / std::max(1, s.rows - 1));
    return std::abs(s.x - Centre) <= halfWidth;
}

bool columns(const Spot& s, int variant)
{
    if (topRow(s)) {
        return true;
    }
    // The -9 entries fill up the shorter lists; they lie so far left of the board that no cell
    // comes near them unless the tweak is extreme.
    static constexpr std::array<std::array<double, 4>, 3> Centres{
        {{1.5, 5.0, 8.5, -9}, {0.5, 3.5, 6.5, 9.5}, {2.5, 7.5, -9, -9}}};
    const auto& centres = Centres[static_cast<std::size_t>(variant % 3)];
    for (std::size_t i = 0; i < centres.size(); ++i) {
        // Neighbouring columns differ in length by up to two rows, and the variant moves the
        // pattern along: for variant 0 they are 0, 1, 2 and 0 rows short.
        const int length = s.rows - static_cast<int>((i + variant) % 3);
        if (std::abs(s.x - centres[i]) <= 1.0 && s.depth < length) {
            return true;
        }
    }
    return false;
}

bool icicles(const Spot& s, int variant)
{
    if (topRow(s)) {
        return true;
    }
    const int count = 3 + variant % 2;
    const double spacing = 10.0 / count;
    for (int i = 0; i < count; ++i) {
        const double centre = spacing * (i + 0.5);
        // Up to two rows are taken off, so at least 3 rows are needed to keep length, a divisor
        // below, above 0. With 6 rows and variant 0 the lengths are 6, 4 and 5.
        const int length = s.rows - (i * 2 + variant) % 3;
        const double halfWidth = (spacing / 2) * (1.0 - static_cast<double>(s.depth) / length);
        // The extra 0.25 keeps a cell near the centre line filled where the taper has come down to
        // nothing.
        if (std::abs(s.x - centre) <= halfWidth + 0.25) {
            return true;
        }
    }
    return false;
}

bool cups(const Spot& s, int variant)
{
    if (topRow(s)) {
        return true;
    }
    const int count = 2 + variant % 2;
    const double width = 11.0 / count;
    // Position within one cup, measured from its middle. With two cups the width is 5.5, so x =
    // 5.5 gives 0.5 - 2.75 = -2.25, which lies in the second cup's left wall.
    const double local = std::fmod(s.x + 0.5, width) - width / 2;
    const bool wall = std::abs(local) >= width / 2 - 1.1;
    const bool base = s.depth >= s.rows - 2;
    return wall || base;
}

bool zigzag(const Spot& s, int variant)
{
    const double amplitude = 3.0 + variant % 2;
    // One swing takes six rows, and the 0.25 starts it on the centre line. For variant 0 the
    // centres run 5, 7, 7, 5, 3, 3: the peaks fall between rows, so the path turns at two thirds
    // of the amplitude.
    const double centre = Centre + amplitude * triangleWave(s.depth / 6.0 + 0.25);
    return std::abs(s.x - centre) <= 1.7 || (topRow(s) && std::abs(s.x - Centre) <= 4);
}

bool waves(const Spot& s, int variant)
{
    // The sine moves the hem between 0.1 and 1 times (rows - 1.5). With 4 rows the limit tested
    // below runs from 0.75 to 3, so the top row stays whole and the deepest folds can reach the
    // last row.
    const double hem = (s.rows - 1.5) * 0.55 + (s.rows - 1.5) * 0.45 * std::sin(s.x * (0.8 + 0.3 * variant) + variant);
    return s.depth <= hem + 0.5;
}

bool heart(const Spot& s)
{
    // Under a filled top row the lobes and a deeper dip between them start a
    // row down, where they show.
    const double top = s.beam ? rowsToHeight(2) : 0;
    if (s.y < top) {
        return false;
    }
    const double crown = s.beam ? 1.2 : 1.05;
    const double u = (s.x - Centre) / 5.2;
    // Maps the height onto the curve's own axis, from crown at the top down to -1.1. On the centre
    // line the curve spans only 1 to -1, so a crown above 1 leaves the dip between the lobes open,
    // and the larger crown under a beam makes it deeper.
    const double v = crown - (crown + 1.1) * (s.y - top) / (s.height - top);
    const double a = u * u + v * v - 1;
    // The implicit heart curve (u² + v² - 1)³ = u²v³; zero or less is inside.
    return a * a * a - u * u * v * v * v <= 0;
}

bool pyramid(const Spot& s, int variant)
{
    const double halfWidth = 0.6 + s.depth * (4.9 / std::max(1, s.rows - 1));
    const bool body = std::abs(s.x - Centre) <= halfWidth;
    // Even variants also fill both upper corners, two rows deep, beside the narrow tip the body
    // hangs by.
    const bool shoulders = variant % 2 == 0 && s.depth <= 1 && std::abs(s.x - Centre) >= 4;
    return body || shoulders;
}

bool diamond(const Spot& s, int variant)
{
    const double halfHeight = s.height / 2;
    if (variant % 2 == 0) {
        // The sum of the two scaled distances gives straight slanting edges. The added 0.2 keeps
        // the points from vanishing: with a half height of 2 the top row still has 1 - 2 / 2.2 =
        // 0.09 of the width left, about half a cell to each side.
        return std::abs(s.x - Centre) / 5.3 + std::abs(s.y - halfHeight) / (halfHeight + 0.2) <= 1;
    }
    for (double centre : {2.5, 7.5}) {
        if (std::abs(s.x - centre) / 2.7 + std::abs(s.y - halfHeight) / (halfHeight + 0.2) <= 1) {
            return true;
        }
    }
    return false;
}

bool rings(const Spot& s, int variant)
{
    const double radius = std::min(4.9, s.height / 2 + 0.2);
    // The centre lies one radius below the top row, so the outer ring touches that row at its
    // highest point.
    const double distance = std::hypot(s.x - Centre, s.y - radius);
    const bool outer = std::abs(distance - radius) <= 0.85;
    // The second ring is drawn only where its own radius, 2.4 less than the outer one, stays above
    // 0.9.
    const bool inner = radius > 3.3 && std::abs(distance - (radius - 2.4)) <= 0.7;
    const bool core = variant % 2 == 1 && distance <= 0.6;
    return outer || inner || core;
}

// 5 x 7 letters, drawn across the full width of the board.
constexpr std::array<std::array<const char*, 7>, 10> Letters{{
    {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}, // M
    {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}, // W
    {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}, // Y
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}, // T
    {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}, // H
    {"..#..", ".#.#.", "#...#", "#####", "#...#", "#...#", "#...#"}, // A
    {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}, // U
    {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}, // E
    {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}, // X
    {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."}, // S
}};

bool letter(const Spot& s, int variant)
{
    const auto& glyph = Letters[static_cast<std::size_t>(variant) % Letters.size()];
    // Each letter column covers 11 / 5 = 2.2 cells, so x = 4.5 falls in column 2. The clamp
    // matters when a tweak puts x off the board, as the index must stay within the five
    // characters.
    const int gx = std::clamp(static_cast<int>(std::floor((s.x + 0.5) * 5 / 11)), 0, 4);
    const int gy = std::clamp(s.depth * 7 / s.rows, 0, 6);
    return glyph[static_cast<std::size_t>(gy)][gx] == '#';
}

bool cross(const Spot& s, int variant)
{
    const double armDepth = (s.rows - 1) * (variant % 2 == 0 ? 0.5 : 0.4);
    const bool stem = std::abs(s.x - Centre) <= 1.5;
    // With 7 rows an even variant puts the arm at depths 2 to 4, an odd one at 2 and 3.
    const bool arm = std::abs(s.depth - armDepth) <= 1.0;
    const bool cap = topRow(s) && std::abs(s.x - Centre) <= 3.5;
    return stem || arm || cap;
}

bool honeycomb(const Spot& s, int variant)
{
    if (s.depth == 0) {
        return true;
    }
    const int column = static_cast<int>(std::floor(s.x));
    // Holes come only in odd rows, one column in three, so full rows lie between them and the
    // column with the hole changes from one holed row to the next.
    const bool hole = s.depth % 2 == 1 && (column + s.depth + variant) % 3 == 0;
    return !hole;
}

bool chandelier(const Spot& s, int variant)
{
    const int neckRows = 2 + variant % 2;
    if (s.depth < neckRows) {
        // Every third variant hangs the body by two chains, at 2.5 and 7.5; the others use one in
        // the middle.
        return variant % 3 == 2 ? std::abs(std::abs(s.x - Centre) - 2.5) <= 0.6 : std::abs(s.x - Centre) <= 0.8;
    }
    const double top = LevelGrid::down(LevelGrid::TopRow - neckRows);
    const double halfHeight = (s.height - top) / 2 + 0.3;
    // Taking the 0.3 off again puts the centre midway between the first body row and the last,
    // while the ellipse reaches slightly past both.
    const double centreY = top + halfHeight - 0.3;
    const double u = (s.x - Centre) / 5.3;
    const double v = (s.y - centreY) / halfHeight;
    return u * u + v * v <= 1;
}

bool hourglass(const Spot& s)
{
    const double middle = (s.rows - 1) / 2.0;
    // 5.5 in the first and last rows and 0.7 halfway between. A single row would make middle 0 and
    // this a division by zero.
    const double halfWidth = 0.7 + 4.8 * std::abs(s.depth - middle) / middle;
    return std::abs(s.x - Centre) <= halfWidth;
}

bool lanterns(const Spot& s, int variant)
{
    if (topRow(s)) {
        return true;
    }
    static constexpr std::array<double, 3> Centres{1.5, 5.0, 8.5};
    for (std::size_t i = 0; i < Centres.size(); ++i) {
        const int drop = static_cast<int>((i + variant) % 3);
        // Each drop step raises a lantern by 0.9, so the three hang at different heights; the
        // lowest just reaches the last row.
        const double lanternY = s.height - 1.4 - drop * 0.9;
        const bool chain = std::abs(s.x - Centres[i]) <= 0.5 && s.y < lanternY;
        const bool body = std::hypot(s.x - Centres[i], s.y - lanternY) <= 1.45;
        if (chain || body) {
            return true;
        }
    }
    return false;
}

// The positive remainder of a by b.
double wrap(double a, double b)
{
    // floor() rounds down for negative values too, so wrap(-1, 3) is 2 where std::fmod gives -1.
    // lattice() needs this, as its x - y * slant goes below zero.
    return a - b * std::floor(a / b);
}

// Nested arcs around a centre above the board, like a rainbow.
bool arch(const Spot& s, int variant)
{
    const double band = 2.0 + 0.4 * (variant % 3);
    const double distance = std::hypot(s.x - Centre, s.y + 1.5);
    // The first 62 % of each band is filled and the rest is gap. The centre sits 1.5 above the top
    // row, so the limit of height + 1.6 just takes in the last row under the middle.
    return topRow(s) || (wrap(distance, band) < band * 0.62 && distance < s.height + 1.6);
}

// Steps down from one side of the board to the other.
bool stairs(const Spot& s, int variant)
{
    const int steps = 3 + variant % 3;
    const double width = 11.0 / steps;
    const int step = std::clamp(static_cast<int>(std::floor((s.x + 0.5) / width)), 0, steps - 1);
    const int deepest = variant % 2 == 0 ? step : steps - 1 - step;
    // The deepest step always reaches the last row: 7 rows and 3 steps give 3, 5 and 7 rows. The
    // multiplication must come before the integer division to keep this exact.
    const int reach = 1 + (s.rows - 1) * (deepest + 1) / steps;
    return s.depth < reach;
}

// Two families of slanting lines crossing like a net.
bool lattice(const Spot& s, int variant)
{
    const double period = 3.5 + 0.5 * (variant % 3);
    const double slant = 0.6;
    const bool rising = wrap(s.x + s.y * slant, period) < 1.3;
    const bool falling = wrap(s.x - s.y * slant, period) < 1.3;
    return topRow(s) || rising || falling;
}

// A solid wall hanging from the top with towers reaching lower and windows in
// the wall between them.
bool fortress(const Spot& s, int variant)
{
    const int towers = 2 + variant % 2;
    // The outer towers stand at 0 and 10, and a third one at 5. Towers are tested first and
    // without regard to depth, so no window cuts into them and they run to the last row.
    const double spacing = 10.0 / (towers - 1);
    for (int i = 0; i < towers; ++i) {
        if (std::abs(s.x - spacing * i) <= 1.3) {
            return true;
        }
    }
    const int wallRows = std::max(2, s.rows - 2);
    const bool window = s.depth == wallRows / 2 + variant % 2 && wrap(s.x + variant, 3.0) < 1.0;
    return s.depth < wallRows && !window;
}

// A cup standing on a stem and a foot, a handle at each side: the bowl takes
// the upper half of the rows, the foot the last three. Each handle is a bar
// along the wall, joined to the bowl at its lower end, with a gap between.
bool trophy(const Spot& s)
{
    const int bowlRows = s.rows / 2;
    const int handleEnd = bowlRows / 2 + 1;
    const double fromCentre = std::abs(s.x - Centre);
    if (s.depth < bowlRows) {
        const double curve = static_cast<double>(s.depth) / bowlRows;
        // A quarter ellipse: with 10 rows the half width shrinks from 3.7 at the top to 2.7 at
        // depth 4. curve stays below 1 within this branch, so the root is defined.
        const bool bowl = fromCentre <= 1.2 + 2.5 * std::sqrt(1 - curve * curve);
        const bool bar = s.depth >= 1 && s.depth <= handleEnd && fromCentre >= 4.4;
        return bowl || bar || s.depth == handleEnd;
    }
    const int footRows = 3;
    if (s.depth < s.rows - footRows) {
        return fromCentre <= 1.1;
    }
    // The foot widens by 1.5 a row: 1.6, 3.1, 4.6.
    return fromCentre <= 1.6 + (s.depth - (s.rows - footRows)) * 1.5;
}

// Full rows, the last one broken into teeth whose spacing the variant sets.
bool whole(const Spot& s, int variant)
{
    return s.depth < s.rows - 1 || wrap(s.x + 1.7 * variant, 2.0 + variant % 3) < 1.6;
}

} // namespace

std::string_view LevelShape::name(ShapeKind kind)
{
    switch (kind) {
    case ShapeKind::Banner:
        return "banner";
    case ShapeKind::Funnel:
        return "funnel";
    case ShapeKind::Columns:
        return "columns";
    case ShapeKind::Icicles:
        return "icicles";
    case ShapeKind::Cups:
        return "cups";
    case ShapeKind::Zigzag:
        return "zigzag";
    case ShapeKind::Waves:
        return "waves";
    case ShapeKind::Heart:
        return "heart";
    case ShapeKind::Pyramid:
        return "pyramid";
    case ShapeKind::Diamond:
        return "diamond";
    case ShapeKind::Checkerboard:
        return "checkerboard";
    case ShapeKind::Rings:
        return "rings";
    case ShapeKind::Letter:
        return "letter";
    case ShapeKind::Cross:
        return "cross";
    case ShapeKind::Honeycomb:
        return "honeycomb";
    case ShapeKind::Chandelier:
        return "chandelier";
    case ShapeKind::Hourglass:
        return "hourglass";
    case ShapeKind::Lanterns:
        return "lanterns";
    case ShapeKind::Arch:
        return "arch";
    case ShapeKind::Stairs:
        return "stairs";
    case ShapeKind::Lattice:
        return "lattice";
    case ShapeKind::Fortress:
        return "fortress";
    case ShapeKind::Trophy:
        return "trophy";
    }
    // Reached only by a value outside the enum. With no default in the switch, compiler warnings
    // can point out a new kind that has no name.
    return "?";
}

int LevelShape::minimumRows(ShapeKind kind)
{
    switch (kind) {
    case ShapeKind::Trophy:
        // The deepest a level may be.
        return 10;
    case ShapeKind::Rings:
    case ShapeKind::Lanterns:
        return 8;
    case ShapeKind::Letter:
    case ShapeKind::Hourglass:
        return 7;
    case ShapeKind::Heart:
    case ShapeKind::Zigzag:
    case ShapeKind::Chandelier:
    case ShapeKind::Cross:
        return 6;
    case ShapeKind::Diamond:
    case ShapeKind::Arch:
    case ShapeKind::Lattice:
    case ShapeKind::Fortress:
    case ShapeKind::Cups:
    case ShapeKind::Pyramid:
        return 5;
    case ShapeKind::Waves:
    case ShapeKind::Stairs:
        return 4;
    default:
        return 3;
    }
}

int LevelShape::maximumRows(ShapeKind kind)
{
    switch (kind) {
    case ShapeKind::Banner:
        return 4;
    case ShapeKind::Honeycomb:
        return 5;
    case ShapeKind::Checkerboard:
        return 6;
    case ShapeKind::Pyramid:
        return 7;
    default:
        return LevelGrid::Rows;
    }
}

LevelGrid LevelShape::draw(ShapeKind kind, int rows, int variant, ShapeTweak tweak)
{
    using std::placeholders::_1;
    // variant must not be negative, since columns() uses its remainder as an array index. Drawings
    // without versions are passed as they are; the others get variant bound in.
    switch (kind) {
    case ShapeKind::Banner:
        return fill(rows, tweak, std::bind(banner, _1, variant));
    case ShapeKind::Funnel:
        return fill(rows, tweak, funnel);
    case ShapeKind::Columns:
        return fill(rows, tweak, std::bind(columns, _1, variant));
    case ShapeKind::Icicles:
        return fill(rows, tweak, std::bind(icicles, _1, variant));
    case ShapeKind::Cups:
        return fill(rows, tweak, std::bind(cups, _1, variant));
    case ShapeKind::Zigzag:
        return fill(rows, tweak, std::bind(zigzag, _1, variant));
    case ShapeKind::Waves:
        return fill(rows, tweak, std::bind(waves, _1, variant));
    case ShapeKind::Heart:
        return fill(rows, tweak, heart);
    case ShapeKind::Pyramid:
        return fill(rows, tweak, std::bind(pyramid, _1, variant));
    case ShapeKind::Diamond:
        return fill(rows, tweak, std::bind(diamond, _1, variant));
    case ShapeKind::Checkerboard:
        // The outline of this kind is plain full rows from whole(); no checker pattern is made
        // here.
        return fill(rows, tweak, std::bind(whole, _1, variant));
    case ShapeKind::Rings:
        return fill(rows, tweak, std::bind(rings, _1, variant));
    case ShapeKind::Letter:
        return fill(rows, tweak, std::bind(letter, _1, variant));
    case ShapeKind::Cross:
        return fill(rows, tweak, std::bind(cross, _1, variant));
    case ShapeKind::Honeycomb:
        return fill(rows, tweak, std::bind(honeycomb, _1, variant));
    case ShapeKind::Chandelier:
        return fill(rows, tweak, std::bind(chandelier, _1, variant));
    case ShapeKind::Hourglass:
        return fill(rows, tweak, hourglass);
    case ShapeKind::Lanterns:
        return fill(rows, tweak, std::bind(lanterns, _1, variant));
    case ShapeKind::Arch:
        return fill(rows, tweak, std::bind(arch, _1, variant));
    case ShapeKind::Stairs:
        return fill(rows, tweak, std::bind(stairs, _1, variant));
    case ShapeKind::Lattice:
        return fill(rows, tweak, std::bind(lattice, _1, variant));
    case ShapeKind::Fortress:
        return fill(rows, tweak, std::bind(fortress, _1, variant));
    case ShapeKind::Trophy:
        return fill(rows, tweak, trophy);
    }
    // A value outside the enum gives an untouched grid.
    return LevelGrid();
}
