/*
 * Checks the shipped level maps against the tool that designs them, and checks the tool's own
 * parts on small boards and made-up records. The suite designs the levels once from the attempts
 * recorded in designs.csv, and its tests compare that shared result with the map files, with the
 * rules for shape and difficulty, and with the measured figures. The plain tests need no shipped
 * data: they cover the reach check, the record file and the table page, the difficulty curve and
 * the plot. Level numbers count from 1, while indexes and the curve's offenders count from 0, so
 * offender 44 is level 45.
 */
#include "puzzle/MapData.h"
#include "tools/levelgen/LevelCurve.h"
#include "tools/levelgen/LevelDesigner.h"
#include "tools/levelgen/LevelOutline.h"
#include "tools/levelgen/LevelPlot.h"
#include "tools/levelgen/LevelReach.h"
#include "tools/levelgen/LevelTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

namespace {

using Placement = MapData::Placement;

// Takes the number from 1 and passes it on from 0. Without MW_ASSET_DIR the path starts at the
// file system's root, and the caller's read reports the failure.
std::string shippedMapPath(int number)
{
    const char* assets = std::getenv("MW_ASSET_DIR");
    return std::string(assets ? assets : "") + "/" + MapData::fileNameForLevel(number - 1);
}

// The board's own rule, written out independently of the level tool: cells
// link to (c + |r mod 2| - 1, r +- 1), (c + |r mod 2|, r +- 1) and (c +- 1, r);
// a bubble stays when links join it to a top-row bubble of kind 1 or above.
std::vector<Placement> droppedOnLoad(const std::vector<Placement>& placed)
{
    // If a cell is listed twice the later type wins, but the search below needs just the cells.
    std::map<std::pair<int, int>, int> cells;
    for (const Placement& p : placed) {
        cells[{p.column, p.row}] = p.type;
    }
    std::set<std::pair<int, int>> secured;
    std::deque<std::pair<int, int>> pending;
    for (const Placement& p : placed) {
        // Row 14 is the top row. A bubble of type 0 there does not hold itself up, though it can
        // still hang from a neighbour.
        if (p.row == 14 && p.type >= 1) {
            secured.insert({p.column, p.row});
            pending.push_back({p.column, p.row});
        }
    }
    while (!pending.empty()) {
        const auto [c, r] = pending.front();
        pending.pop_front();
        // The remainder of a negative odd row is -1 in C++, and abs turns it into the same shift
        // of 1. In row 14 the shift is 0, so (4, 14) links to (3, 13) and (4, 13) below; in row 13
        // it is 1, so (4, 13) links back to (4, 14) and (5, 14).
        const int shift = std::abs(r % 2);
        const std::pair<int, int> around[] = {{c + shift - 1, r + 1}, {c + shift, r + 1}, {c + shift - 1, r - 1},
                                              {c + shift, r - 1},     {c - 1, r},         {c + 1, r}};
        for (const auto& n : around) {
            // The insert succeeds just the first time a cell is met, so a cell is queued once and
            // the search ends even where links form a ring.
            if (cells.count(n) && secured.insert(n).second) {
                pending.push_back(n);
            }
        }
    }
    std::vector<Placement> dropped;
    for (const Placement& p : placed) {
        if (!secured.count({p.column, p.row})) {
            dropped.push_back(p);
        }
    }
    return dropped;
}

std::map<int, LevelRecord> committedRecords()
{
    const char* source = std::getenv("MW_SOURCE_DIR");
    return LevelRecordFile::read(std::string(source ? source : "") + "/tools/levelgen/designs.csv");
}

// Designing the levels is done once for the suite, not once a test. The tests share the result, so
// they must leave it unchanged and work on a copy when they need to alter a board, as the repeat
// check does.
class ShippedLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _levels = LevelDesigner::designAll(LevelRecordFile::attempts(committedRecords())); }
    static std::vector<Level> _levels;
};

std::vector<Level> ShippedLevels::_levels;

TEST_F(ShippedLevels, EveryMapFileIsTheDesignedLevelAndNothingDropsOnLoad)
{
    for (const Level& level : _levels) {
        SCOPED_TRACE("level " + std::to_string(level.plan.number));
        MapData shipped;
        ASSERT_TRUE(shipped.readFromFile(shippedMapPath(level.plan.number)));
        EXPECT_EQ(shipped.toBytes(), level.grid.toMapData().toBytes());

        const auto placed = shipped.puzzlePlacements();
        // No object is lost on the way: one with a bad value, or a second one in the same cell,
        // would make the two counts differ.
        EXPECT_EQ(static_cast<int>(placed.size()), shipped.objectCount);
        EXPECT_TRUE(droppedOnLoad(placed).empty());
        for (const Placement& p : placed) {
            // Rows are counted down from 14, so a board of MaximumRows rows has its lowest bubble
            // in row 15 - MaximumRows.
            EXPECT_GE(p.row, 15 - LevelDesigner::MaximumRows);
            const bool plain = p.type >= 1 && p.type <= 9;
            // Types 1 to 9 are plain colours and must be among those the plan allows. Other types
            // may not sit in the top row.
            EXPECT_TRUE(plain ? p.type <= level.plan.colours : p.row < 14)
                << p.type << " at " << p.column << "," << p.row;
        }
    }
}

TEST_F(ShippedLevels, DesignerFindsNoProblemAndRepeatsItself)
{
    for (const Level& level : _levels) {
        EXPECT_EQ(LevelDesigner::problems(level), std::vector<std::string>{});
        // The same number and attempt must give the same bytes again, because the records keep the
        // attempt and the levels are designed again from it.
        EXPECT_EQ(LevelDesigner::designAttempt(level.plan.number, level.attempt).grid.toMapData().toBytes(),
                  level.grid.toMapData().toBytes());
    }
}

// The board drawn in a mirror, by the board's own geometry: a cell's centre
// lies at x = column + (row odd ? 0.5 : 0) cell widths, and the mirror takes
// x to 10 - x.
LevelGrid mirrorOf(const LevelGrid& grid)
{
    LevelGrid mirrored;
    for (LevelGrid::Cell cell : grid.filledCells()) {
        const double x = 10 - (cell.column + (cell.row % 2 != 0 ? 0.5 : 0));
        // In an even row column 3 goes to 10 - 3 = 7. In an odd row its centre is at 3.5 and goes
        // to 6.5, and the cast drops the half that the row's shift adds, which gives column 6.
        mirrored.set({static_cast<int>(x), cell.row}, grid.at(cell));
    }
    return mirrored;
}

TEST_F(ShippedLevels, EveryLevelHasABoardOfItsOwn)
{
    EXPECT_EQ(LevelDesigner::repeats(_levels), std::vector<std::string>{});
}

TEST_F(ShippedLevels, TheRepeatCheckNamesAPlantedCopyAndAPlantedMirrorImage)
{
    // A copy, so that the planted repeats do not reach the other tests of the suite.
    std::vector<Level> planted = _levels;
    // Index 8 is level 9 and index 4 is level 5. The later level of a pair is the one reported.
    planted[8].grid = _levels[4].grid;
    // Painted otherwise, the same cells are still the same board.
    LevelGrid mirrored = mirrorOf(_levels[6].grid);
    for (LevelGrid::Cell cell : mirrored.filledCells()) {
        mirrored.set(cell, 1);
    }
    planted[40].grid = mirrored;
    EXPECT_EQ(LevelDesigner::repeats(planted), (std::vector<std::string>{"level 9: the same board as level 5",
                                                                         "level 41: the mirror image of level 7"}));
}

TEST_F(ShippedLevels, ADesignThatRepeatsAnEarlierBoardIsDrawnAgain)
{
    for (int number : {2, 33, 77}) {
        const Level first = LevelDesigner::design(number);
        // The second argument holds the boards already taken. Given the design it would otherwise
        // pick, the designer has to go on to a later attempt.
        const Level redrawn = LevelDesigner::design(number, {first});
        EXPECT_GT(redrawn.attempt, first.attempt) << number;
        EXPECT_TRUE(LevelDesigner::problems(redrawn).empty()) << number;
        EXPECT_FALSE(LevelOutline::of(redrawn.grid).sameBoardAs(LevelOutline::of(first.grid))) << number;
        // The mirror image of the first design counts as taken too, even though its cells differ
        // from the design's own.
        const Level mirrored{first.plan, mirrorOf(first.grid), 0};
        EXPECT_GT(LevelDesigner::design(number, {mirrored}).attempt, first.attempt) << number;
    }
}

TEST_F(ShippedLevels, LateLevelsFillTheBoardAndNoLevelButTheFirstFallsToOneShot)
{
    for (const Level& level : _levels) {
        SCOPED_TRACE("level " + std::to_string(level.plan.number));
        const LevelStats counts = LevelDesigner::stats(level.grid);
        if (level.plan.number >= LevelDesigner::FullBoardLevel) {
            EXPECT_GE(counts.rows, 6);
            EXPECT_GE(counts.bubbles, 45);
        }
        // Level 1 is exempt and may fall to a single shot.
        if (level.plan.number > 1) {
            EXPECT_FALSE(LevelReach::clearedByOneShot(level.grid));
        }
    }
}

TEST_F(ShippedLevels, DifficultyRisesAcrossTheLevels)
{
    auto statsOf = [](const Level& level) { return LevelDesigner::stats(level.grid); };
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        const LevelStats counts = statsOf(_levels[i]);
        // The number of colours may stay the same from one level to the next but not fall.
        if (i > 0) {
            EXPECT_GE(counts.colours, statsOf(_levels[i - 1]).colours) << "level " << i + 1;
        }
        if (i < 10) {
            EXPECT_EQ(counts.colours, 3);
            EXPECT_EQ(counts.blanks + counts.specials, 0);
            EXPECT_LE(counts.rows, 6);
        }
        // Indexes from 80 on are levels 81 to 100: at least seven colours, with both blanks and
        // specials on the board.
        if (i >= 80) {
            EXPECT_GE(counts.colours, 7);
            EXPECT_GT(counts.blanks, 0);
            EXPECT_GT(counts.specials, 0);
        }
    }
    auto averageBubbles = [&](std::size_t from, std::size_t to) {
        int total = 0;
        for (std::size_t i = from; i < to; ++i) {
            total += statsOf(_levels[i]).bubbles;
        }
        // An integer division, so the averages compared below are rounded down.
        return total / static_cast<int>(to - from);
    };
    EXPECT_GT(averageBubbles(80, 100), averageBubbles(0, 20) + 15);
}

TEST_F(ShippedLevels, TheLastLevelIsAFinale)
{
    const Level& finale = _levels.back();
    ASSERT_EQ(finale.plan.number, 100);
    EXPECT_EQ(finale.plan.shape, ShapeKind::Trophy);
    const LevelStats counts = LevelDesigner::stats(finale.grid);
    EXPECT_EQ(counts.rows, LevelDesigner::MaximumRows);
    std::set<int> specials;
    for (LevelGrid::Cell cell : finale.grid.filledCells()) {
        if (finale.grid.at(cell) >= LevelGrid::FirstSpecial) {
            specials.insert(finale.grid.at(cell));
        }
    }
    EXPECT_EQ(specials, (std::set<int>{10, 11, 12, 13, 14})) << "one special of every kind";
    std::vector<int> bandBubbles;
    // Stops one short of the end, so the finale is not compared with itself.
    for (std::size_t i = 0; i + 1 < _levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const LevelStats other = LevelDesigner::stats(_levels[i].grid);
        EXPECT_NE(_levels[i].plan.shape, ShapeKind::Trophy);
        EXPECT_LT(other.specials, counts.specials);
        if (i >= 90) {
            bandBubbles.push_back(other.bubbles);
        }
    }
    std::sort(bandBubbles.begin(), bandBubbles.end());
    // The list holds levels 91 to 99, nine values, so index 9 / 2 = 4 is their median once they
    // are sorted.
    EXPECT_GT(counts.bubbles, bandBubbles[bandBubbles.size() / 2] + 10) << "the finale is larger than its band's boards";
}

TEST_F(ShippedLevels, AfterTheFirstFewTheTopRowMixesItsColours)
{
    for (const Level& level : _levels) {
        SCOPED_TRACE("level " + std::to_string(level.plan.number));
        int run = 0;
        int longest = 0;
        int previous = LevelGrid::Empty;
        int filled = 0;
        for (int column = 0; column < LevelGrid::Columns; ++column) {
            const int type = level.grid.at({column, LevelGrid::TopRow});
            // An empty cell sets the run back to 1, but the next line leaves it out of the longest
            // run. For the cells 1, 1, empty, 1 the run goes 1, 2, 1, 1 and the longest is 2, so
            // equal colours on both sides of a gap do not count as neighbours.
            run = type != LevelGrid::Empty && type == previous ? run + 1 : 1;
            longest = type == LevelGrid::Empty ? longest : std::max(longest, run);
            filled += type == LevelGrid::Empty ? 0 : 1;
            previous = type;
        }
        // From level 21 on two equal neighbours are still allowed; from level 61 on there are
        // none, and the row has no gaps.
        if (level.plan.number > 20) {
            EXPECT_LE(longest, 2);
        }
        if (level.plan.number > 60) {
            EXPECT_EQ(longest, 1);
            EXPECT_EQ(filled, LevelGrid::Columns);
        }
    }
}

// Small boards drawn from the top row down, one string a row ('.' empty, '#'
// blank, digits colours; odd rows have ten cells).
LevelGrid gridOf(const std::vector<std::string>& rows)
{
    LevelGrid grid;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first string is the top row and later ones go down from there, so a board of three
        // strings fills rows TopRow to TopRow - 2.
        const int row = LevelGrid::TopRow - static_cast<int>(i);
        for (std::size_t column = 0; column < rows[i].size(); ++column) {
            const char c = rows[i][column];
            if (c != '.') {
                // A digit stands for one type, so these drawings can hold colours 1 to 9 and
                // blanks but no specials.
                grid.set({static_cast<int>(column), row}, c == '#' ? LevelGrid::Blank : c - '0');
            }
        }
    }
    return grid;
}

TEST(LevelReachCheck, FindsTheBoardsOneShotClears)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool cleared;
    };
    // The shot adds one bubble to the group it lands on. A pair becomes three and bursts, while a
    // single bubble becomes two and stays. A board counts as cleared only if nothing is left
    // afterwards, so a burst second row under a top row that stays is not enough.
    const std::vector<Case> cases{
        {"one colour along the top row", {"11111111111"}, true},
        {"a row burst under a top row that stays", {"11111111111", "2222222222"}, false},
        {"gaps between two colours", {"12121212121", "3.3.3.3.3."}, false},
        {"a pair the shot makes three", {"..11......."}, true},
        {"blanks fall with the pair", {"..11.......", "..#"}, true},
        {"a single bubble", {".....1....."}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelReach::clearedByOneShot(gridOf(c.rows)), c.cleared) << c.name;
    }
}

TEST(LevelReachCheck, FindsBubblesThatNoShotCanReachOrDrop)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::size_t stranded;
    };
    // The counts include blanks. In the corner case 5 is the corner bubble and the four blanks
    // beside it. The line with one wall cell open has 11 + 10 + 10 = 31 bubbles, of which all but
    // one are stranded. The closed underside has 11 + 10 + 6 = 27, the whole board.
    const std::vector<Case> cases{
        {"open rows", {"11111111111", "2222222222", "33333333333"}, 0},
        // Once the twos go, the corner one holds the blanks, and every way up
        // to its side runs through them.
        {"corner bubble over blanks", {"22222222221", "222222####"}, 5},
        // A line of blanks under the coloured rows with one narrow wall cell open.
        {"blank line but for the wall cell", {"11111111111", "2323232323", "##########."}, 30},
        {"blank line with two open cells", {"11111111111", "2323232323", "#########.."}, 0},
        // Blanks hanging from blanks fall once the colours above them burst.
        {"blank underside with gaps", {"12121212121", "#.#.#.#.#.", "#.#.#.#.#.#"}, 0},
        {"blank underside without gaps", {"12121212121", "##########", "#.#.#.#.#.#"}, 27},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelReach::stranded(gridOf(c.rows)).size(), c.stranded) << c.name;
    }
}

TEST_F(ShippedLevels, ShapesVaryFromLevelToLevel)
{
    std::set<ShapeKind> shapes;
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        shapes.insert(_levels[i].plan.shape);
        if (i > 0) {
            // Two levels in a row may not have the same shape.
            EXPECT_NE(_levels[i].plan.shape, _levels[i - 1].plan.shape) << "level " << i + 1;
        }
    }
    // An exact count, so planning with more or fewer kinds of shape means changing this number
    // too.
    EXPECT_EQ(shapes.size(), 23u);
}

TEST(LevelTableFile, RecordsFillTheirRowsAndThePageAroundTheTableIsKept)
{
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto designs = dir / "designs.csv";
    const auto page = dir / "levels.md";
    // A line holds the level, the attempt, the strong player's shots and stars, the casual
    // player's wins and games, and the casual shots. The comment and the line without figures are
    // skipped, which leaves two records. Level 3 has 0 casual games and so counts as not measured.
    std::ofstream(designs) << "# comment\n2,5,17,3,7,10,23.46\nnot a line\n3,1,4,3,0,0,0\n";
    // The text between each pair of markers is to be replaced, while the intro, the middle and the
    // line after the tables must come through as they are.
    std::ofstream(page) << "# Levels\nintro\n"
                        << LevelTable::BandBeginMarker << "\nold bands\n"
                        << LevelTable::BandEndMarker << "\nmiddle\n"
                        << LevelTable::BeginMarker << "\nold\n"
                        << LevelTable::EndMarker << "\nafter\n";

    const auto records = LevelRecordFile::read(designs.string());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.at(2).attempt, 5);
    // The table takes its levels from here and its figures from the records, so level 1, which has
    // no record, still gets a row.
    const std::vector<Level> levels{LevelDesigner::designAttempt(1, 0), LevelDesigner::designAttempt(2, 0),
                                    LevelDesigner::designAttempt(3, 0)};
    ASSERT_TRUE(
        LevelTable::writeInto(page.string(), LevelTable::render(levels, records), LevelTable::renderBands(records, 3)));

    std::ostringstream text;
    text << std::ifstream(page).rdbuf();
    const std::string written = text.str();
    // Covers the old contents of both tables, since "old bands" contains the same word.
    EXPECT_EQ(written.find("old"), std::string::npos);
    EXPECT_EQ(written.rfind("# Levels\nintro\n", 0), 0u);
    EXPECT_NE(written.find(std::string(LevelTable::EndMarker) + "\nafter\n"), std::string::npos);
    // Only level 2 was measured: the band's medians are its figures.
    EXPECT_NE(written.find(std::string(LevelTable::BandBeginMarker) +
                           "\n| Band | Levels | Strong: median shots | Casual: median shots | Casual: win rate |\n"
                           "|---:|---|---:|---:|---:|\n| 1 | 1-3 | 17.0 | 23.5 | 0.70 |\n"),
              std::string::npos);
    EXPECT_EQ(written.find("old bands"), std::string::npos);
    EXPECT_NE(written.find(std::string(LevelTable::BandEndMarker) + "\nmiddle\n"), std::string::npos);
    EXPECT_NE(written.find("| 1 | funnel |"), std::string::npos);
    EXPECT_NE(written.find("| - | - | - | - | - |\n| 2 |"), std::string::npos);
    // Without its median the level shows its average alone.
    EXPECT_NE(written.find(" | 17 | 3 | 7/10 | 23.5 | - |\n| 3 |"), std::string::npos);
    // An unmeasured level shows no figures.
    EXPECT_NE(written.find("| - | - | - | - | - |\n<!--"), std::string::npos);

    ASSERT_TRUE(LevelRecordFile::write(designs.string(), records));
    // The file keeps one decimal: the 23.46 read at the start is written as 23.5.
    EXPECT_EQ(LevelRecordFile::read(designs.string()).at(2).casualShots, 23.5);
    // The board fingerprint goes through the file as it is.
    auto fingerprinted = records;
    // The highest bit is set, so the value is too large for a signed 32-bit int and must be
    // written and read as unsigned.
    fingerprinted.at(3).board = 0xfe01a2b3u;
    ASSERT_TRUE(LevelRecordFile::write(designs.string(), fingerprinted));
    EXPECT_EQ(LevelRecordFile::read(designs.string()).at(3).board, 0xfe01a2b3u);
    // So does the median of the casual games, and it shows in the table.
    fingerprinted.at(2).casualMedianShots = 19.5;
    ASSERT_TRUE(LevelRecordFile::write(designs.string(), fingerprinted));
    const auto withMedian = LevelRecordFile::read(designs.string());
    EXPECT_EQ(withMedian.at(2).casualMedianShots, 19.5);
    // A record without a median reads back as 0, which stands for not known.
    EXPECT_EQ(withMedian.at(3).casualMedianShots, 0);
    EXPECT_NE(LevelTable::render(levels, withMedian).find(" | 7/10 | 23.5 | 19.5 |\n"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// A hundred records that follow the curve: casual shots growing by a third a
// band with a little spread inside it, never above 70, the win rate falling
// with the target from 10 in 10 to 6 in 10 and losing a game now and
// then from the second band on, the strong player winning in fewer shots.
std::vector<LevelRecord> smoothCurve()
{
    static constexpr int Wins[] = {10, 9, 9, 9, 8, 8, 8, 7, 7, 6};
    std::vector<LevelRecord> records;
    for (int i = 0; i < 100; ++i) {
        const int band = i / 10;
        LevelRecord r;
        r.casualGames = 10;
        r.casualWins = Wins[band];
        // The last factor runs from 0.80 to 1.16 inside a band, and the base grows by 1.35 from
        // band to band. The first band therefore lies between 2.4 and 3.48 shots, and the very
        // last level has about 3 * 14.89 * 1.16 = 51.8, below the limit of 70.
        r.casualShots = 3 * std::pow(1.35, band) * (0.8 + 0.04 * (i % 10));
        // The floor of 2 matters on the first levels: 2.4 * 0.6 = 1.44 would be cut to 1, and a
        // level won in one shot is itself a problem.
        r.strongShots = std::max(2, static_cast<int>(r.casualShots * 0.6));
        r.strongStars = 3;
        records.push_back(r);
    }
    return records;
}

TEST(LevelCurveRules, ASmoothCurveHoldsAndEachBreakIsNamed)
{
    // The base curve must be free of problems, or the cases below could not be sure that their own
    // change caused what is reported.
    ASSERT_EQ(LevelCurve::problems(smoothCurve()), std::vector<std::string>{});
    ASSERT_EQ(LevelCurve::offenders(smoothCurve()), std::vector<int>{});
    struct Case {
        const char* name;
        // Changes a fresh copy of the smooth curve, so the cases do not build on one another.
        std::function<void(std::vector<LevelRecord>&)> change;
        // The beginning of one message that must be among the problems; others may come with it.
        std::string problem;
        // If this is empty, the offenders are not checked, which does not mean that there are
        // none.
        std::vector<int> offenders;
    };
    // The band counts from 0 here and from 1 in the messages, so changing band 5 is reported as
    // band 6. Dividing that band's shots by 1.4 undoes more than the growth of 1.35, which puts
    // its median just under that of the band before.
    const auto everyLevelOf = [](std::vector<LevelRecord>& records, int band, auto change) {
        for (int i = band * 10; i < band * 10 + 10; ++i) change(records[static_cast<std::size_t>(i)]);
    };
    const std::vector<Case> cases{
        {"a spike", [](auto& r) { r[44].casualShots *= 3; }, "level 45: ", {44}},
        {"a level far too easy for its band", [](auto& r) { r[71].casualShots /= 3; }, "level 72: ", {71}},
        {"one shot wins", [](auto& r) { r[30].strongShots = 1; }, "level 31: won in one shot", {30}},
        {"the strong player loses",
         [](auto& r) { r[88].strongStars = 0; },
         "level 89: the strong player never wins",
         {88}},
        {"a band no harder than the one before",
         [&](auto& r) { everyLevelOf(r, 5, [&](LevelRecord& x) { x.casualShots /= 1.4; }); },
         "band 6: median of",
         {}},
        {"a cliff in the win rate",
         [&](auto& r) { everyLevelOf(r, 6, [](LevelRecord& x) { x.casualWins = 3; }); },
         "band 7: casual win rate 0.30 after",
         // and the levels on the other side of its steep steps
         {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70}},
        // The band before the fall is drawn again, harder, not the band after it.
        {"a band far easier than the one after it",
         [&](auto& r) { everyLevelOf(r, 7, [](LevelRecord& x) { x.casualWins = 10; }); },
         "band 9: casual win rate 0.70 after 1.00",
         {70, 71, 72, 73, 74, 75, 76, 77, 78, 79}},
        {"a win rate that stays near certain too long, then falls in steps that look gentle",
         [&](auto& r) {
             // Nine bands are won outright and the last drops to 0.80, so no step between bands is
             // large. The fault lies in the distance from the target: the ninth band is at 1.00
             // where 0.69 is aimed for.
             const int wins[] = {10, 10, 10, 10, 10, 10, 10, 10, 10, 8};
             for (int band = 0; band < 10; ++band) {
                 everyLevelOf(r, band, [&](LevelRecord& x) { x.casualWins = wins[band]; });
             }
         },
         "band 9: casual win rate 1.00, far from the target 0.69",
         {}},
        {"a last band that is too easy",
         [&](auto& r) { everyLevelOf(r, 9, [](LevelRecord& x) { x.casualWins = 9; }); },
         "band 10: casual win rate 0.90 after",
         {90, 91, 92, 93, 94, 95, 96, 97, 98, 99}},
        {"a first band that is lost too often",
         [&](auto& r) { everyLevelOf(r, 0, [](LevelRecord& x) { x.casualWins = 7; }); },
         "band 1: casual win rate 0.70, below",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"a level never measured", [](auto& r) { r[12].casualGames = 0; }, "level 13: not measured", {12}},
    };
    for (const Case& c : cases) {
        std::vector<LevelRecord> records = smoothCurve();
        c.change(records);
        const std::vector<std::string> problems = LevelCurve::problems(records);
        // rfind with position 0 tests whether a message begins with the expected text.
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.rfind(c.problem, 0) == 0; }))
            << c.name << ": " << (problems.empty() ? "no problem" : problems.front());
        if (!c.offenders.empty()) {
            EXPECT_EQ(LevelCurve::offenders(records), c.offenders) << c.name;
        }
    }
}

TEST(LevelCurveRules, ThePlayersRulesNameEachCliffAndEachGrind)
{
    const std::vector<LevelRecord> gentle = smoothCurve();
    // The smooth curve breaks none of these rules, so the lists below hold the effect of the
    // change alone.
    ASSERT_EQ(LevelCurve::cliffs(gentle), std::vector<std::string>{});
    struct Case {
        const char* name;
        std::function<void(std::vector<LevelRecord>&)> change;
        // The full list in its exact wording, not a prefix: an extra cliff fails the case as well.
        std::vector<std::string> cliffs;
        // The levels drawn again for them, 0-based.
        std::vector<int> offenders;
    };
    // The count is also the first index left alone: with 60, levels 1 to 60 are won in every game.
    const auto allWonUpTo = [](std::vector<LevelRecord>& r, int count) {
        for (int i = 0; i < count; ++i) r[static_cast<std::size_t>(i)].casualWins = 10;
    };
    const std::vector<Case> cases{
        // 0.80 on level 70, then 0.40, then back up by exactly the largest
        // step: the level that lies far below its band's aim is drawn again.
        {"a level lost far more often than the one before",
         [](auto& r) { r[70].casualWins = 4; },
         {"level 71: casual win rate 0.40 after 0.80 on level 70"},
         {70}},
        // The step's other side is the one off its aim.
        {"a level won far more often than the one after it",
         [](auto& r) {
             r[69].casualWins = 10;
             r[70].casualWins = 6;
         },
         {"level 71: casual win rate 0.60 after 1.00 on level 70"},
         {69}},
        {"a grind",
         [](auto& r) { r[64].casualShots = 70.5; },
         {"level 65: 70.5 casual shots a game, more than 70"},
         {64}},
        // The median of the games decides when it is known.
        {"long lost games around short won ones",
         [](auto& r) {
             // Level 65 averages 75 shots but its median of 52 is within the limit of 70, so it is
             // not named. Level 66 averages 60 but its median of 71 is over the limit, so it is.
             r[64].casualShots = 75;
             r[64].casualMedianShots = 52;
             r[65].casualShots = 60;
             r[65].casualMedianShots = 71;
         },
         {"level 66: 71.0 casual shots a game, more than 70"},
         {}},
        {"the first sixty all won",
         [&](auto& r) {
             allWonUpTo(r, 60);
             r[60].casualWins = 8;
         },
         {"levels 1-60: the casual player wins every game of every one"},
         {}},
        {"an unmeasured level breaks no step", [](auto& r) { r[40].casualGames = 0; r[40].casualWins = 0; }, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<LevelRecord> records = gentle;
        c.change(records);
        EXPECT_EQ(LevelCurve::cliffs(records), c.cliffs) << c.name;
        // The same messages must be among the curve's problems, so a caller that looks at
        // problems() alone still sees a broken player's rule.
        for (const std::string& cliff : c.cliffs) {
            const std::vector<std::string> problems = LevelCurve::problems(records);
            EXPECT_NE(std::find(problems.begin(), problems.end(), cliff), problems.end()) << c.name;
        }
        if (!c.offenders.empty()) {
            EXPECT_EQ(LevelCurve::offenders(records), c.offenders) << c.name;
        }
    }
}

TEST(LevelCurveRules, WhenTheFirstLevelsAreAllWonTheOnesFarAboveTheirAimAreDrawnAgain)
{
    std::vector<LevelRecord> records = smoothCurve();
    for (int i = 0; i < 60; ++i) records[static_cast<std::size_t>(i)].casualWins = 10;
    const std::vector<int> offenders = LevelCurve::offenders(records);
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(offenders.empty());
    // Those of the fifth and sixth bands, aimed lower than certain, all; none before them.
    EXPECT_EQ(offenders.front(), 40);
    for (int i = 40; i < 60; ++i) {
        EXPECT_NE(std::find(offenders.begin(), offenders.end(), i), offenders.end()) << i;
    }
}

TEST(LevelCurveRules, ADesignThatBreaksAPlayersRuleFitsWorseThanAnyThatBreaksNone)
{
    const std::vector<LevelRecord> records = smoothCurve();
    // Won two games more than its neighbours, in twice their shots.
    LevelRecord farFromAim = records[75];
    farFromAim.casualWins += 2;
    // At this index the smooth curve has about 24.5 shots, so 1.9 times that is about 47, still
    // under 70. Its 9 wins are a step of 0.20 from the neighbours' 7, which is no cliff either.
    // The design is far from its aim but breaks no player's rule.
    farFromAim.casualShots *= 1.9;
    LevelRecord grind = records[75];
    // Both figures are set, since the median decides when it is known and the average otherwise.
    grind.casualShots = grind.casualMedianShots = 71;
    LevelRecord cliff = records[75];
    // Two wins in 10 next to a level won 7 in 10 is a step of 0.50, well over what the rule
    // allows.
    cliff.casualWins = 2;
    EXPECT_GT(LevelCurve::misfit(records, 75, grind), LevelCurve::misfit(records, 75, farFromAim));
    EXPECT_GT(LevelCurve::misfit(records, 75, cliff), LevelCurve::misfit(records, 75, farFromAim));

    // While the first sixty are all won, a design lost once beats one on its aim won every time.
    std::vector<LevelRecord> allWon = records;
    for (int i = 0; i < 60; ++i) allWon[static_cast<std::size_t>(i)].casualWins = 10;
    LevelRecord lostOnce = allWon[55];
    lostOnce.casualWins = 9;
    // The extra shots take this design away from its aim on purpose: the lost game must outweigh
    // them, because it is what breaks the row of certain wins.
    lostOnce.casualShots *= 1.5;
    EXPECT_LT(LevelCurve::misfit(allWon, 55, lostOnce), LevelCurve::misfit(allWon, 55, allWon[55]));
}

TEST(LevelCurveRules, TheRedrawAimRisesWithTheBandsAndPrefersTheTargetWinRate)
{
    const std::vector<LevelRecord> records = smoothCurve();
    for (int band = 1; band < 10; ++band) {
        // The smooth curve grows by 1.35 a band, so the fitted aim has to climb by more than 1.2
        // from each band to the next.
        EXPECT_GT(LevelCurve::fittedShots(records, band), LevelCurve::fittedShots(records, band - 1) * 1.2) << band;
    }
    LevelRecord onAim = records[55];
    onAim.casualShots = LevelCurve::fittedShots(records, 5);
    // The target is a rate and the record holds whole wins, so the rate over ten games is rounded
    // to the nearest win.
    onAim.casualWins = static_cast<int>(std::lround(10 * LevelCurve::targetWinRate(5, 10)));
    // This record differs from the one on aim in its wins alone, and the next in its shots alone,
    // so either error by itself must push the misfit past the largest one accepted.
    LevelRecord tooHard = onAim;
    tooHard.casualWins = 0;
    LevelRecord tooLong = onAim;
    tooLong.casualShots *= 2;
    EXPECT_LT(LevelCurve::misfit(records, 55, onAim), 0.1);
    EXPECT_GT(LevelCurve::misfit(records, 55, tooHard), LevelCurve::kLargestMisfit);
    EXPECT_GT(LevelCurve::misfit(records, 55, tooLong), LevelCurve::kLargestMisfit);
}

TEST_F(ShippedLevels, TheCommittedFiguresWereMeasuredOnTheShippedBoardsAndFollowTheCurve)
{
    const std::map<int, LevelRecord> records = committedRecords();
    std::vector<LevelRecord> inOrder;
    for (const Level& level : _levels) {
        const auto found = records.find(level.plan.number);
        // Fatal, since the lines below read through the iterator, which must not be the end.
        ASSERT_NE(found, records.end()) << "level " << level.plan.number;
        EXPECT_EQ(found->second.attempt, level.attempt) << "level " << level.plan.number;
        MapData shipped;
        ASSERT_TRUE(shipped.readFromFile(shippedMapPath(level.plan.number)));
        // Ties the figures to the very bytes of the map. A board that changes without being
        // measured again fails here, even if its attempt number stays the same.
        EXPECT_EQ(found->second.board, LevelRecordFile::fingerprint(shipped.toBytes()))
            << "level " << level.plan.number;
        EXPECT_GE(found->second.casualGames, 10) << "level " << level.plan.number;
        // The curve goes by position, with index 0 for level 1, so the records are lined up in the
        // order of the levels.
        inOrder.push_back(found->second);
    }
    EXPECT_EQ(LevelCurve::problems(inOrder), std::vector<std::string>{});
}

TEST(LevelPlotPicture, DrawsBothPlayersAndLeavesGapsForUnmeasuredLevels)
{
    std::map<int, LevelRecord> records;
    // Level 4 is left out, so the measured levels form two stretches: 1 to 3, and 5 and 6.
    for (int level : {1, 2, 3, 5, 6}) {
        records[level] = LevelRecord{0, level + 1, 3, 9, 10, level * 2.0};
    }
    const std::string svg = LevelPlot::render(records, 6);
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // The shot lines start again after level 4, which has no figures.
    const auto firstPath = svg.find("<path d=\"");
    ASSERT_NE(firstPath, std::string::npos);
    // The opening text is 9 characters long, so the search for the closing quote starts just after
    // the opening one, and the substring holds the commands of the first path.
    const std::string strong = svg.substr(firstPath, svg.find('"', firstPath + 9) - firstPath);
    // A stretch starts with one M and adds an L for each further level. Levels 1 to 3 give M, L, L
    // and levels 5 and 6 give M, L, which makes two of M and three of L. A line drawn straight
    // across the gap would have one M and four L.
    EXPECT_EQ(std::count(strong.begin(), strong.end(), 'M'), 2) << strong;
    EXPECT_EQ(std::count(strong.begin(), strong.end(), 'L'), 3) << strong;
}

} // namespace
