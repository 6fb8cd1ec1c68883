/*
 * Turns a level number into a finished board. plan() derives shape, size, colours and extras from
 * the number through fixed schedules; designAttempt() then draws the shape, turns some cells into
 * blanks and specials and has LevelColouring paint the rest, with random choices seeded from
 * number and attempt. design() repeats this with rising attempts until problems() finds nothing
 * and the board differs from the earlier levels. Changing a schedule, or the order of the random
 * draws, therefore changes the levels that come out.
 */
#include "tools/levelgen/LevelDesigner.h"

#include "tools/levelgen/LevelOutline.h"
#include "tools/levelgen/LevelReach.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace {

using Cell = LevelGrid::Cell;

constexpr int PlainColours = 9;
constexpr int LastSpecial = 14;
constexpr int MinimumBubbles = 12;
constexpr int FullBoardBubbles = 45;
// From here on a board holds at most 48 bubbles, rising to 58 by the level
// before the last, so the many colours never make a level a grind; the finale
// may hold 72.
constexpr int FirstCappedLevel = 45;
constexpr int FirstCap = 48;
constexpr int LastCap = 58;
constexpr int FinaleCap = 72;
constexpr int FullBoardRows = 6;
constexpr int LongestBlankLine = 7;
// One more than the three of a colour that problems() asks for, which leaves some room when
// colours are dealt out unevenly.
constexpr int BubblesKeptPerColour = 4;
// The share of blanks among a level's bubbles: from 4 % at level 14 evenly
// up to 20 % at the last level.
constexpr int SevenColourLevel = 56;
constexpr int FirstBlankLevel = 14;
constexpr int FirstBlankPercent = 4;
constexpr int LastBlankPercent = 20;
// The rows the curve grows to, by the last level: the later boards reach
// down into the field, where fewer lowerings bring them to the danger line.
constexpr int PlannedRows = LevelDesigner::MaximumRows;
constexpr int FirstRows = 4;
constexpr int FullDepthLevel = 60;
// Every special kind, one of each, hangs in the finale.
constexpr int SpecialKinds = LastSpecial - LevelGrid::FirstSpecial + 1;

// Shapes in the order they are met: open shapes alone at first, the harder
// outlines joining later, and the narrow-necked ones only in the last stage.
constexpr std::array<ShapeKind, 10> FirstStage{
    ShapeKind::Funnel,  ShapeKind::Columns, ShapeKind::Banner, ShapeKind::Cups, ShapeKind::Stairs,
    ShapeKind::Icicles, ShapeKind::Waves,   ShapeKind::Heart,  ShapeKind::Arch, ShapeKind::Zigzag};
constexpr std::array<ShapeKind, 19> SecondStage{
    ShapeKind::Pyramid, ShapeKind::Waves, ShapeKind::Diamond,   ShapeKind::Columns,      ShapeKind::Lattice,
    ShapeKind::Icicles, ShapeKind::Rings, ShapeKind::Stairs,    ShapeKind::Checkerboard, ShapeKind::Letter,
    ShapeKind::Funnel,  ShapeKind::Cross, ShapeKind::Fortress,  ShapeKind::Heart,        ShapeKind::Zigzag,
    ShapeKind::Arch,    ShapeKind::Cups,  ShapeKind::Honeycomb, ShapeKind::Banner};
constexpr std::array<ShapeKind, 22> LastStage{
    ShapeKind::Chandelier,   ShapeKind::Letter, ShapeKind::Honeycomb, ShapeKind::Lanterns, ShapeKind::Diamond,
    ShapeKind::Fortress,     ShapeKind::Zigzag, ShapeKind::Hourglass, ShapeKind::Rings,    ShapeKind::Lattice,
    ShapeKind::Checkerboard, ShapeKind::Cross,  ShapeKind::Pyramid,   ShapeKind::Arch,     ShapeKind::Heart,
    ShapeKind::Icicles,      ShapeKind::Stairs, ShapeKind::Waves,     ShapeKind::Columns,  ShapeKind::Cups,
    ShapeKind::Funnel,       ShapeKind::Banner};
constexpr int SecondStageStart = 13;
constexpr int LastStageStart = 41;
// From here on every shape hangs from a full top row.
constexpr int FirstBeamLevel = 31;

// A stage wraps round when its shapes run out: level 12 is FirstStage[11 % 10], Columns again, and
// level 13 opens the second stage with Pyramid. The finale is tested first, as its number also
// lies in the last stage's range.
ShapeKind scheduledShape(int number)
{
    if (number == LevelDesigner::LevelCount) {
        return ShapeKind::Trophy;
    }
    if (number < SecondStageStart) {
        return FirstStage[static_cast<std::size_t>(number - 1) % FirstStage.size()];
    }
    if (number < LastStageStart) {
        return SecondStage[static_cast<std::size_t>(number - SecondStageStart) % SecondStage.size()];
    }
    return LastStage[static_cast<std::size_t>(number - LastStageStart) % LastStage.size()];
}

// How many earlier levels had the same shape, so repeats draw another version.
int occurrence(ShapeKind shape, int number)
{
    // Counts by replaying the schedule, so no state is kept: level 12 finds Columns once before,
    // at level 2, and gets version 1.
    int seen = 0;
    for (int earlier = 1; earlier < number; ++earlier) {
        seen += scheduledShape(earlier) == shape ? 1 : 0;
    }
    return seen;
}

int blankPercentFor(int number)
{
    if (number < FirstBlankLevel) {
        return 0;
    }
    // Integer division rounds down, so the share climbs in whole percents and reaches exactly 20
    // at the last level.
    return FirstBlankPercent + (number - FirstBlankLevel) * (LastBlankPercent - FirstBlankPercent) /
                                   (LevelDesigner::LevelCount - FirstBlankLevel);
}

int colourCount(int number)
{
    if (number <= 10) {
        return 3;
    }
    if (number <= 22) {
        return 4;
    }
    if (number <= 44) {
        return 5;
    }
    return number < SevenColourLevel ? 6 : 7;
}

ColourScheme schemeFor(ShapeKind shape, int number)
{
    if (number < SecondStageStart) {
        switch (shape) {
        case ShapeKind::Columns:
        case ShapeKind::Icicles:
        case ShapeKind::Zigzag:
            return ColourScheme::ColumnBands;
        default:
            return ColourScheme::RowBands;
        }
    }
    if (shape == ShapeKind::Checkerboard) {
        return ColourScheme::Checker;
    }
    if (shape == ShapeKind::Rings) {
        return ColourScheme::Rings;
    }
    static constexpr std::array<ColourScheme, 7> Rotation{
        ColourScheme::Patches, ColourScheme::Diagonal,    ColourScheme::Patches, ColourScheme::RowBands,
        ColourScheme::Patches, ColourScheme::ColumnBands, ColourScheme::Rings};
    // The rotation's length of 7 does not divide the 19 or 22 shapes of the later stages, so a
    // returning shape moves to another place in it: Honeycomb is Diagonal at level 43 (43 % 7 = 1)
    // and Patches at level 65 (65 % 7 = 2).
    return Rotation[static_cast<std::size_t>(number) % Rotation.size()];
}

int specialCount(int number)
{
    if (number == LevelDesigner::LevelCount) {
        return SpecialKinds;
    }
    if (number < 20) {
        return 0;
    }
    if (number < 50) {
        return number % 3 == 0 ? 0 : 1;
    }
    // Odd levels get the larger number: one or two specials up to level 79, two or three after
    // that.
    return number < 80 ? 1 + number % 2 : 2 + number % 2;
}

int maximumBubblesFor(int number)
{
    if (number == LevelDesigner::LevelCount) {
        return FinaleCap;
    }
    if (number < FirstCappedLevel) {
        return MapData::Capacity;
    }
    // Rises in whole bubbles from 48 at level 45 to 58 at the level before the finale, which is
    // why the divisor leaves the finale out.
    return FirstCap + (number - FirstCappedLevel) * (LastCap - FirstCap) / (LevelDesigner::LevelCount - 1 - FirstCappedLevel);
}

// The seed depends on nothing but level and attempt, so a board can be drawn again from that pair.
// The attempt's multiplier is odd, so different attempts at one level get different seeds.
std::uint64_t seedFor(int number, int attempt)
{
    return 0x6D61702D6C65766Cull ^ (static_cast<std::uint64_t>(number) * 0x9E3779B97F4A7C15ull) ^
           (static_cast<std::uint64_t>(attempt) * 0xD1B54A32D192ED03ull);
}

// The longest run of one colour along the top row: the whole row at first,
// shorter later, so no single burst there lets the whole board fall.
int topRunFor(int number)
{
    if (number <= 6) {
        return LevelGrid::Columns;
    }
    if (number <= 20) {
        return 3;
    }
    return number <= 45 ? 2 : 1;
}

// Blanks already set are no longer Unpainted, so placing specials later cannot overwrite them. The
// minimum depth keeps both kinds out of the top row, where problems() accepts plain colours alone.
std::vector<Cell> paintableCells(const LevelGrid& grid, int minimumDepth)
{
    std::vector<Cell> result;
    for (Cell cell : grid.filledCells()) {
        if (grid.at(cell) == LevelGrid::Unpainted && LevelGrid::depth(cell.row) >= minimumDepth) {
            result.push_back(cell);
        }
    }
    return result;
}

bool onBottomEdge(const LevelGrid& grid, Cell cell)
{
    const auto below = LevelGrid::lowerNeighbours(cell);
    return std::none_of(below.begin(), below.end(), [&](Cell n) { return grid.filled(n); });
}

// The cells blanks go to, best first, for a style.
std::vector<Cell> blankCandidates(const LevelGrid& grid, BlankStyle style, LevelRandom& random)
{
    std::vector<Cell> cells = paintableCells(grid, 1);
    random.shuffle(cells);
    if (style == BlankStyle::Shield) {
        const auto edgeEnd =
            std::stable_partition(cells.begin(), cells.end(), [&](Cell c) { return onBottomEdge(grid, c); });
        // A shield keeps gaps: half of the underside comes last.
        std::rotate(cells.begin() + (edgeEnd - cells.begin()) / 2, edgeEnd, cells.end());
    } else if (style == BlankStyle::Line && !cells.empty()) {
        const int lineRow = cells.front().row;
        std::stable_partition(cells.begin(), cells.end(), [&](Cell c) { return c.row == lineRow; });
        const auto rowEnd = std::find_if(cells.begin(), cells.end(), [&](Cell c) { return c.row != lineRow; });
        std::sort(cells.begin(), rowEnd, [](Cell a, Cell b) { return a.column < b.column; });
        // The start is random and the run wraps round the row. In a row of ten cells starting at
        // the fifth, the line takes cells 5 to 10 and then 1; cells 2 to 4 go behind the other
        // rows.
        std::rotate(cells.begin(), cells.begin() + random.below(static_cast<int>(rowEnd - cells.begin())), rowEnd);
        // A line never seals a row: the rest of its row comes last.
        const auto lineEnd = cells.begin() + std::min<std::ptrdiff_t>(rowEnd - cells.begin(), LongestBlankLine);
        std::rotate(lineEnd, rowEnd, cells.end());
    }
    return cells;
}

} // namespace

LevelPlan LevelDesigner::plan(int number)
{
    const double progress = (number - 1) / static_cast<double>(LevelCount - 1);
    const ShapeKind shape = scheduledShape(number);
    const int baseRows = FirstRows + std::min(PlannedRows - FirstRows, (number - 1) * (PlannedRows - FirstRows) / (FullDepthLevel - 1));
    // The remainder turns through 0, 1 and 2, so levels 12, 13 and 14 get one row less, no change
    // and one row more.
    const int jitter = number > 10 ? number * 7 % 3 - 1 : 0;
    const int planned = std::min({baseRows + jitter, PlannedRows, LevelShape::maximumRows(shape)});
    const int fullRows = number >= FullBoardLevel ? FullBoardRows : 0;
    // The shape's maximum was applied first, and its minimum and the full-board rows come after
    // it, so the lower limits win where they clash. MaximumRows has the last word.
    const int rows = std::clamp(std::max({planned, LevelShape::minimumRows(shape), fullRows}), 3, MaximumRows);
    const int blankPercent = blankPercentFor(number);
    static constexpr std::array<BlankStyle, 3> BlankStyles{BlankStyle::Shield, BlankStyle::Scatter, BlankStyle::Line};
    // Along the levels groupSize shrinks from 9 to 3, while noise stays 0 for the first 30 % and
    // then grows to 0.7 * 0.18 = 0.126 at the last.
    return LevelPlan{
        .number = number,
        .shape = shape,
        .variant = occurrence(shape, number),
        .scheme = schemeFor(shape, number),
        .colours = colourCount(number),
        .rows = rows,
        .groupSize = 9 - static_cast<int>(std::lround(6 * progress)),
        .noise = progress < 0.3 ? 0.0 : (progress - 0.3) * 0.18,
        .blankPercent = blankPercent,
        .blankStyle = blankPercent == 0 ? BlankStyle::None : BlankStyles[static_cast<std::size_t>(number) % 3],
        .specials = specialCount(number),
        .topRun = topRunFor(number),
        .beam = number >= FirstBeamLevel,
        .minimumBubbles = number >= FullBoardLevel ? FullBoardBubbles : MinimumBubbles,
        .maximumBubbles = maximumBubblesFor(number),
    };
}

// Tries at most MaximumAttempts draws, counting the first. The last one is returned even if it
// still has problems or repeats a board, so a caller has to check the result with problems() and
// repeats().
Level LevelDesigner::design(int number, const std::vector<Level>& earlier, int firstAttempt)
{
    const auto repeatsEarlier = [&](const Level& level) {
        const LevelOutline outline = LevelOutline::of(level.grid);
        return std::any_of(earlier.begin(), earlier.end(),
                           [&](const Level& e) { return outline.sameBoardAs(LevelOutline::of(e.grid)); });
    };
    Level level = designAttempt(number, firstAttempt);
    for (int attempt = firstAttempt + 1;
         attempt < firstAttempt + MaximumAttempts && (!problems(level).empty() || repeatsEarlier(level)); ++attempt) {
        level = designAttempt(number, attempt);
    }
    return level;
}

// Each level is compared with those before it, so they must be built in order, and a new first
// attempt for one level can alter later ones that would now repeat it. Levels missing from the map
// start at attempt 0.
std::vector<Level> LevelDesigner::designAll(const std::map<int, int>& firstAttempts)
{
    std::vector<Level> levels;
    for (int number = 1; number <= LevelCount; ++number) {
        const auto first = firstAttempts.find(number);
        levels.push_back(design(number, levels, first == firstAttempts.end() ? 0 : first->second));
    }
    return levels;
}

Level LevelDesigner::designAttempt(int number, int attempt)
{
    static constexpr std::array<double, 5> Shifts{-1.0, -0.5, 0.0, 0.5, 1.0};
    const LevelPlan levelPlan = plan(number);
    LevelRandom random(seedFor(number, attempt));
    // Braced values are evaluated left to right, so the two draws keep a fixed order. The trophy
    // makes them too and leaves them unused.
    const ShapeTweak tweak{0.85 + 0.3 * random.unit(), Shifts[static_cast<std::size_t>(random.below(Shifts.size()))],
                           levelPlan.beam};
    // The finale's trophy stands upright in the middle whatever the seed.
    LevelGrid grid = drawShape(levelPlan, levelPlan.variant + attempt,
                               levelPlan.shape == ShapeKind::Trophy ? ShapeTweak{} : tweak);
    // The trophy is drawn with a default tweak, so the plan's beam reaches it through this loop
    // alone.
    if (levelPlan.beam) {
        for (int column = 0; column < LevelGrid::Columns; ++column) {
            grid.set({column, LevelGrid::TopRow}, LevelGrid::Unpainted);
        }
    }
    // Blanks and specials come before the paint, which fills the cells still Unpainted. The top
    // row is broken up last because that step works on finished colours.
    placeBlanks(grid, levelPlan, random);
    placeSpecials(grid, levelPlan, random);
    LevelColouring::paint(grid, levelPlan.scheme, levelPlan.colours, levelPlan.groupSize, levelPlan.noise, random);
    LevelColouring::breakTopRow(grid, levelPlan.topRun, levelPlan.colours, random);
    return Level{levelPlan, grid, attempt};
}

LevelGrid LevelDesigner::drawShape(const LevelPlan& levelPlan, int variant, ShapeTweak tweak)
{
    const int fewestRows =
        std::max(LevelShape::minimumRows(levelPlan.shape), levelPlan.number >= FullBoardLevel ? FullBoardRows : 0);
    int rows = levelPlan.rows;
    LevelGrid grid = LevelShape::draw(levelPlan.shape, rows, variant, tweak);
    // Redraws with one row fewer until the cap is met. It stops at the fewest rows, so a board can
    // stay above the cap; problems() tests against MapData::Capacity instead.
    while (grid.count() > levelPlan.maximumBubbles && rows > fewestRows) {
        grid = LevelShape::draw(levelPlan.shape, --rows, variant, tweak);
    }
    // Cells are counted again after hangFloatingParts(), as it may change their number. A failed
    // widening ends the loop, and problems() reports a board that is still too small.
    while (grid.count() < levelPlan.minimumBubbles && grid.widen(rows)) {
        grid.hangFloatingParts();
    }
    return grid;
}

void LevelDesigner::placeBlanks(LevelGrid& grid, const LevelPlan& levelPlan, LevelRandom& random)
{
    if (levelPlan.blankStyle == BlankStyle::None) {
        return;
    }
    // Enough cells stay for the specials and a few bubbles of every colour.
    const int kept = levelPlan.specials + levelPlan.colours * BubblesKeptPerColour;
    // A board of 50 bubbles at 10 % wants 5 blanks. With 7 colours and 2 specials 30 cells are
    // kept, so a board of 32 gets at most 2, and one below 30 gives a negative number, for which
    // the loop does not run.
    const int wanted =
        std::min(static_cast<int>(std::lround(grid.count() * levelPlan.blankPercent / 100.0)), grid.count() - kept);
    const std::vector<Cell> candidates = blankCandidates(grid, levelPlan.blankStyle, random);
    for (int i = 0; i < wanted && i < static_cast<int>(candidates.size()); ++i) {
        grid.set(candidates[static_cast<std::size_t>(i)], LevelGrid::Blank);
    }
}

void LevelDesigner::placeSpecials(LevelGrid& grid, const LevelPlan& levelPlan, LevelRandom& random)
{
    std::vector<Cell> cells = paintableCells(grid, 2);
    random.shuffle(cells);
    // Specials sit in the lower half of the shape, so they fall out of it
    // once the bubbles above them are gone.
    std::stable_sort(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.row < b.row; });
    // Keeps half of the cells, not of the rows; a single cell stays. The stable sort preserved the
    // shuffled order within a row, so the row at the cut loses random cells.
    if (cells.size() > 1) {
        cells.resize(cells.size() / 2);
    }
    // The sort put the lowest rows first; without this second shuffle the specials would fill up
    // from the bottom.
    random.shuffle(cells);
    int placed = 0;
    for (Cell cell : cells) {
        if (placed == levelPlan.specials) {
            break;
        }
        const auto around = LevelGrid::neighbours(cell);
        // Specials are kept apart, so fewer than planned may be placed when the cells run out.
        const bool besideSpecial = std::any_of(around.begin(), around.end(), [&](Cell n) {
            return grid.at(n) >= LevelGrid::FirstSpecial && grid.at(n) <= LastSpecial;
        });
        if (!besideSpecial) {
            // When the plan asks for as many specials as there are kinds, the number placed so far
            // picks the kind, which gives no kind twice; otherwise kinds may repeat.
            const int kind = levelPlan.specials == SpecialKinds ? placed : random.below(SpecialKinds);
            grid.set(cell, LevelGrid::FirstSpecial + kind);
            ++placed;
        }
    }
}

LevelStats LevelDesigner::stats(const LevelGrid& grid)
{
    LevelStats result{0, 0, 0, 0, 0};
    std::set<int> colours;
    for (Cell cell : grid.filledCells()) {
        const int type = grid.at(cell);
        ++result.bubbles;
        if (type == LevelGrid::Blank) {
            ++result.blanks;
        } else if (type >= LevelGrid::FirstSpecial) {
            ++result.specials;
        } else {
            colours.insert(type);
        }
    }
    result.colours = static_cast<int>(colours.size());
    result.rows = grid.rowsUsed();
    return result;
}

// Runs through the checks without stopping at the first hit, so one board can give several lines,
// some of them one per cell. An empty list is what design() waits for.
std::vector<std::string> LevelDesigner::problems(const Level& level)
{
    std::vector<std::string> found;
    const LevelGrid& grid = level.grid;
    const std::string name = "level " + std::to_string(level.plan.number) + ": ";
    if (!grid.unsecuredCells().empty()) {
        found.push_back(name + std::to_string(grid.unsecuredCells().size()) + " bubbles do not hang from the top row");
    }
    if (const auto stranded = LevelReach::stranded(grid); !stranded.empty()) {
        found.push_back(name + std::to_string(stranded.size()) +
                        " bubbles can never be burst or dropped, the first at (" +
                        std::to_string(stranded.front().column) + "," + std::to_string(stranded.front().row) + ")");
    }
    if (LevelReach::clearedByOneShot(grid)) {
        found.push_back(name + "one shot can clear the board");
    }
    const LevelStats counts = stats(grid);
    if (counts.bubbles < level.plan.minimumBubbles || counts.bubbles > MapData::Capacity) {
        found.push_back(name + std::to_string(counts.bubbles) + " bubbles");
    }
    if (level.plan.number >= FullBoardLevel && counts.rows < FullBoardRows) {
        found.push_back(name + "uses only " + std::to_string(counts.rows) + " rows");
    }
    if (counts.rows > MaximumRows) {
        found.push_back(name + "uses " + std::to_string(counts.rows) + " rows");
    }
    std::map<int, int> perColour;
    for (Cell cell : grid.filledCells()) {
        const int type = grid.at(cell);
        const bool plain = type >= 1 && type <= PlainColours;
        if (cell.row == LevelGrid::TopRow && !plain) {
            found.push_back(name + "type " + std::to_string(type) + " in the top row");
        }
        if (plain && type > level.plan.colours) {
            found.push_back(name + "colour " + std::to_string(type) + " beyond the plan");
        }
        if (type == LevelGrid::Unpainted || type > LastSpecial) {
            found.push_back(name + "a cell was left unpainted");
        }
        perColour[type] += 1;
    }
    // Walking the planned colours rather than the map's entries also catches a colour that is
    // missing altogether: operator[] adds it with a count of 0.
    for (int colour = 1; colour <= level.plan.colours; ++colour) {
        if (perColour[colour] < 3) {
            found.push_back(name + "colour " + std::to_string(colour) + " appears " +
                            std::to_string(perColour[colour]) + " times");
        }
    }
    // Converts the board to map data and counts the placements read back, so a bubble lost on the
    // way shows up here.
    if (static_cast<int>(grid.toMapData().puzzlePlacements().size()) != counts.bubbles) {
        found.push_back(name + "the map does not read back whole");
    }
    return found;
}

// Each level is compared with those before it, so a pair is reported once, under the later level.
// outlines and levels share their indices, which is how the earlier level's number is found.
std::vector<std::string> LevelDesigner::repeats(const std::vector<Level>& levels)
{
    std::vector<std::string> found;
    std::vector<LevelOutline> outlines;
    for (const Level& level : levels) {
        const LevelOutline outline = LevelOutline::of(level.grid);
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            if (outline.sameBoardAs(outlines[i])) {
                found.push_back("level " + std::to_string(level.plan.number) + ": " +
                                (outline == outlines[i] ? "the same board as" : "the mirror image of") + " level " +
                                std::to_string(levels[i].plan.number));
            }
        }
        outlines.push_back(outline);
    }
    return found;
}
