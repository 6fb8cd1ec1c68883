#pragma once

#include "tools/levelgen/LevelColouring.h"
#include "tools/levelgen/LevelGrid.h"
#include "tools/levelgen/LevelShape.h"

#include <map>
#include <string>
#include <vector>

enum class BlankStyle { None, Shield, Scatter, Line };

// What a level is made of, chosen by the difficulty curve from its number.
struct LevelPlan {
    int number;
    ShapeKind shape;
    int variant;
    ColourScheme scheme;
    int colours;
    int rows;
    int groupSize;
    double noise;
    int blankPercent;
    BlankStyle blankStyle;
    int specials;
    // The longest run of one colour along the top row.
    int topRun;
    // The whole top row is filled: the shape hangs from a beam.
    bool beam;
    // The fewest bubbles the board may hold; thin drawings are widened to it.
    int minimumBubbles;
    // The most bubbles it should hold: a fuller drawing is drawn a row
    // shallower, down to the fewest rows its shape and the level allow.
    int maximumBubbles;
};

// The counts a level shows in the level table.
struct LevelStats {
    int colours;
    int bubbles;
    int rows;
    int blanks;
    int specials;
};

struct Level {
    LevelPlan plan;
    LevelGrid grid;
    // Which of the level's seeds drew it.
    int attempt = 0;
};

// LevelDesigner makes the 100 puzzle levels. plan() is the difficulty curve:
// early levels have three colours, few rows, wide same-coloured areas and open
// shapes; later ones add colours, rows, smaller colour groups, blank bubbles as
// obstacles, specials hanging inside the board and shapes that hang from narrow
// necks. design() draws the shape, places blanks and specials and paints the
// colours, all from the level's own seed, so a level always comes out the same;
// a design that fails its checks (problems(), such as bubbles nothing can
// reach) or that repeats the board of an earlier level (repeats()) is drawn
// again from the level's next seed.
class LevelDesigner {
public:
    static constexpr int LevelCount = 100;
    // Rows a level may use: with the board at its starting place the lowest of
    // them still has six lowerings to go before it reaches the danger line.
    static constexpr int MaximumRows = 10;
    // Designs tried, each from its own seed, until one passes its checks.
    static constexpr int MaximumAttempts = 64;
    // From this level on every board holds at least 6 rows and 45 bubbles.
    static constexpr int FullBoardLevel = 60;

    static LevelPlan plan(int number);
    // The first sound design from seed `firstAttempt` on whose board differs
    // from those of the earlier levels.
    static Level design(int number, const std::vector<Level>& earlier = {}, int firstAttempt = 0);
    // All the levels in order, each drawn from its first attempt (0 when not
    // listed) on, every board unlike the ones before it.
    static std::vector<Level> designAll(const std::map<int, int>& firstAttempts = {});
    // The design drawn from one seed of a level, sound or not.
    static Level designAttempt(int number, int attempt);
    static LevelStats stats(const LevelGrid& grid);
    // What is wrong with a designed level, empty when it is sound: every bubble
    // hangs from a coloured top-row bubble, every bubble can be burst or dropped
    // (LevelReach), the rows fit, the colours are the plan's and each appears at
    // least three times, and the map reads back whole.
    static std::vector<std::string> problems(const Level& level);
    // The levels whose board has the same occupied cells as an earlier one's,
    // or their mirror image, one line each; empty when every board is its own.
    static std::vector<std::string> repeats(const std::vector<Level>& levels);

private:
    // The plan's shape, a row shallower while it holds more bubbles than the
    // plan allows, widened while it holds fewer.
    static LevelGrid drawShape(const LevelPlan& plan, int variant, ShapeTweak tweak);
    static void placeBlanks(LevelGrid& grid, const LevelPlan& plan, LevelRandom& random);
    static void placeSpecials(LevelGrid& grid, const LevelPlan& plan, LevelRandom& random);
};
