#pragma once

#include "tools/levelgen/LevelColouring.h"
#include "tools/levelgen/LevelGrid.h"
#include "tools/levelgen/LevelShape.h"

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
};

// LevelDesigner makes the 100 puzzle levels. plan() is the difficulty curve:
// early levels have three colours, few rows, wide same-coloured areas and open
// shapes; later ones add colours, rows, smaller colour groups, blank bubbles as
// obstacles, specials hanging inside the board and shapes that hang from narrow
// necks. design() draws the shape, places blanks and specials and paints the
// colours, all from the level's own seed, so a level always comes out the same;
// a design that fails its checks (problems(), such as bubbles nothing can
// reach) is drawn again from the level's next seed.
class LevelDesigner {
public:
    static constexpr int LevelCount = 100;
    // Rows a level may use: with the board at its starting place the lowest of
    // them still has six lowerings to go before it reaches the danger line.
    static constexpr int MaximumRows = 10;
    // Designs tried, each from its own seed, until one passes its checks.
    static constexpr int MaximumAttempts = 16;

    static LevelPlan plan(int number);
    static Level design(int number);
    static LevelStats stats(const LevelGrid& grid);
    // What is wrong with a designed level, empty when it is sound: every bubble
    // hangs from a coloured top-row bubble, every bubble can be burst or dropped
    // (LevelReach), the rows fit, the colours are the plan's and each appears at
    // least three times, and the map reads back whole.
    static std::vector<std::string> problems(const Level& level);

private:
    static Level designAttempt(int number, int attempt);
    static void placeBlanks(LevelGrid& grid, const LevelPlan& plan, LevelRandom& random);
    static void placeSpecials(LevelGrid& grid, const LevelPlan& plan, LevelRandom& random);
};
