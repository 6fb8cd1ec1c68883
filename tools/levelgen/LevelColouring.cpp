/*
 * Turns the Unpainted cells of a level grid into plain colours and keeps each colour common enough
 * to burst. Painting either maps a cell to a band number that wraps through a shuffled palette, or
 * grows patches outward from shuffled seed cells; random noise follows. Breaking up the top row is
 * a separate step for a grid that is already painted. Both end by topping up scarce colours, one
 * donor cell at a time, because recolouring may have used a colour up. The grid and the random
 * source are passed through every step, so an added or reordered draw changes the choices after
 * it.
 */
#include "tools/levelgen/LevelColouring.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <optional>

namespace {

using Cell = LevelGrid::Cell;

// Scarce colours are raised to this count, and a colour gives up a cell only while it has more, so
// mending one colour cannot make another scarce.
constexpr int MinimumPerColour = 3;

// The band a cell falls in. Bands are narrow enough that every colour gets
// at least one band across the rows and columns the shape covers.
int bandIndex(ColourScheme scheme, Cell cell, int groupSize, int colours, int rows)
{
    const double x = LevelGrid::across(cell.column, cell.row);
    const double y = LevelGrid::down(cell.row);
    // The upper limit makes `colours` bands of width + 0.5 fit in 11 columns: with 5 colours it is
    // 1.7, and 5 times 2.2 is 11. It must not fall below the lower limit of 1, so this holds for
    // up to 7 colours.
    const double width = std::clamp(groupSize / 3.0, 1.0, 11.0 / colours - 0.5);
    switch (scheme) {
    case ColourScheme::RowBands:
        // With 12 rows and 5 colours a band is at most 2 rows deep, which gives 6 bands; the inner
        // max keeps the limit at 1 when there are fewer rows than colours.
        return LevelGrid::depth(cell.row) / std::clamp(groupSize / 4, 1, std::max(1, rows / colours));
    case ColourScheme::ColumnBands:
        return static_cast<int>(std::floor((x + 0.5) / (width + 0.5)));
    case ColourScheme::Diagonal:
        return static_cast<int>(std::floor((x + y) / (width + 0.5)));
    case ColourScheme::Rings:
        return static_cast<int>(std::hypot(x - 5.0, y - 2.5) / width);
    case ColourScheme::Checker: {
        const int block = std::max(2, groupSize / 3);
        const int bx = static_cast<int>(std::floor(x / block));
        const int by = static_cast<int>(std::floor(y / block));
        // A step right changes the number by 1 and a step down by 2, so with three or more
        // colours, blocks that share a side differ.
        return bx + 2 * by;
    }
    // Patches are grown by paintPatches and have no bands; the case is here to complete the
    // switch.
    case ColourScheme::Patches:
        break;
    }
    return 0;
}

std::vector<Cell> cellsOfType(const LevelGrid& grid, int type)
{
    std::vector<Cell> result;
    for (Cell cell : grid.filledCells()) {
        if (grid.at(cell) == type) {
            result.push_back(cell);
        }
    }
    return result;
}

} // namespace

std::string_view LevelColouring::name(ColourScheme scheme)
{
    switch (scheme) {
    case ColourScheme::RowBands:
        return "row bands";
    case ColourScheme::ColumnBands:
        return "column bands";
    case ColourScheme::Diagonal:
        return "diagonal bands";
    case ColourScheme::Rings:
        return "rings";
    case ColourScheme::Checker:
        return "checker";
    case ColourScheme::Patches:
        return "patches";
    }
    return "?";
}

void LevelColouring::paint(LevelGrid& grid, ColourScheme scheme, int colours, int groupSize, double noise,
                           LevelRandom& random)
{
    std::vector<int> palette(static_cast<std::size_t>(colours));
    std::iota(palette.begin(), palette.end(), 1);
    // Shuffled so that the first band is not always colour 1; the order then repeats through the
    // bands.
    random.shuffle(palette);

    // Listed before painting, because afterwards nothing tells these cells from those that already
    // had a type, which the noise must leave alone.
    const std::vector<Cell> cells = cellsOfType(grid, LevelGrid::Unpainted);
    const int rows = grid.rowsUsed();
    if (scheme == ColourScheme::Patches) {
        paintPatches(grid, palette, groupSize, random);
    } else {
        for (Cell cell : cells) {
            const int band = bandIndex(scheme, cell, groupSize, colours, rows);
            // Bands beyond the palette start it again: with 5 colours, band 7 takes palette entry
            // 2.
            grid.set(cell, palette[static_cast<std::size_t>(band % colours)]);
        }
    }
    for (Cell cell : cells) {
        if (random.chance(noise)) {
            // The draw may hit the colour the cell already has, so somewhat fewer cells change
            // than `noise` says.
            grid.set(cell, 1 + random.below(colours));
        }
    }
    ensureEveryColour(grid, colours, random);
}

void LevelColouring::breakTopRow(LevelGrid& grid, int longestRun, int colours, LevelRandom& random)
{
    int run = 0;
    int previous = LevelGrid::Empty;
    for (int column = 0; column < LevelGrid::Columns; ++column) {
        const Cell cell{column, LevelGrid::TopRow};
        int colour = grid.at(cell);
        run = colour == previous ? run + 1 : 1;
        // With a longest run of 2, the row 1 1 1 1 has its third cell recoloured, and the fourth
        // then starts a new run. An empty cell becomes `previous` like any other, so a gap ends a
        // run.
        if (colour != LevelGrid::Empty && run > longestRun) {
            // In the last column this asks for a cell one past the row, so at() has to accept
            // that.
            const int next = grid.at({column + 1, LevelGrid::TopRow});
            do {
                colour = 1 + random.below(colours);
            } while (colours > 2 && (colour == previous || colour == next));
            grid.set(cell, colour);
            run = 1;
        }
        previous = colour;
    }
    ensureEveryColour(grid, colours, random);
}

void LevelColouring::paintPatches(LevelGrid& grid, const std::vector<int>& palette, int groupSize, LevelRandom& random)
{
    const int colours = static_cast<int>(palette.size());
    // Every unpainted cell is a seed, so none is left over, however small the patches turn out;
    // seeds that an earlier patch has covered are skipped.
    std::vector<Cell> seeds = cellsOfType(grid, LevelGrid::Unpainted);
    random.shuffle(seeds);
    int next = 0;
    for (Cell seed : seeds) {
        if (grid.at(seed) != LevelGrid::Unpainted) {
            continue;
        }
        // Prefer a colour that none of the patch's painted neighbours has.
        int colour = palette[static_cast<std::size_t>(next++ % colours)];
        // Looks only at the seed's neighbours. If every colour clashes, the palette has gone round
        // once and the patch gets the colour it started with.
        for (int attempt = 0; attempt < colours; ++attempt) {
            const auto around = LevelGrid::neighbours(seed);
            const bool clash = std::any_of(around.begin(), around.end(), [&](Cell n) { return grid.at(n) == colour; });
            if (!clash) {
                break;
            }
            colour = palette[static_cast<std::size_t>(next++ % colours)];
        }
        // Sizes vary by one either way: a group size of 6 gives 5, 6 or 7 cells.
        const int size = std::max(1, groupSize - 1 + random.below(3));
        std::deque<Cell> frontier{seed};
        int painted = 0;
        while (!frontier.empty() && painted < size) {
            const Cell cell = frontier.front();
            frontier.pop_front();
            // A cell can be queued by several neighbours, and the queue also holds cells that are
            // not to be painted; both are dropped here without counting towards the size.
            if (grid.at(cell) != LevelGrid::Unpainted) {
                continue;
            }
            grid.set(cell, colour);
            ++painted;
            auto around = LevelGrid::neighbours(cell);
            // A random order of neighbours gives patches of the same size different outlines.
            random.shuffle(around);
            frontier.insert(frontier.end(), around.begin(), around.end());
        }
    }
}

std::optional<LevelGrid::Cell> LevelColouring::donorFor(const LevelGrid& grid, const std::vector<int>& counts,
                                                        int scarce, LevelRandom& random)
{
    // A cell of the most common colour that can spare one, below the top row
    // (whose runs are already broken) where there is such a cell, and beside
    // the scarce colour where there is one of those.
    auto rank = [&](Cell cell) {
        const int type = grid.at(cell);
        if (type < 1 || type >= static_cast<int>(counts.size()) || type == scarce ||
            counts[static_cast<std::size_t>(type)] <= MinimumPerColour) {
            return -1;
        }
        const auto around = LevelGrid::neighbours(cell);
        const bool beside = std::any_of(around.begin(), around.end(), [&](Cell n) { return grid.at(n) == scarce; });
        const int belowTop = cell.row == LevelGrid::TopRow ? 0 : 1;
        // Being below the top row outweighs the count, and the count outweighs being beside the
        // scarce colour: a count of 10 away from it scores 2020, a count of 9 next to it 2019. The
        // order holds for counts below 1000.
        return (belowTop * 1000 + counts[static_cast<std::size_t>(type)]) * 2 + (beside ? 1 : 0);
    };
    std::vector<Cell> best;
    int bestRank = -1;
    for (Cell cell : grid.filledCells()) {
        const int r = rank(cell);
        if (r > bestRank) {
            bestRank = r;
            best.clear();
        }
        // The test for r >= 0 keeps out rejected cells, whose -1 equals the starting best rank.
        if (r == bestRank && r >= 0) {
            best.push_back(cell);
        }
    }
    if (best.empty()) {
        return std::nullopt;
    }
    return best[static_cast<std::size_t>(random.below(static_cast<int>(best.size())))];
}

void LevelColouring::ensureEveryColour(LevelGrid& grid, int colours, LevelRandom& random)
{
    // One entry more than there are colours, so that a colour is its own index; entry 0 stays at
    // zero.
    std::vector<int> counts(static_cast<std::size_t>(colours) + 1, 0);
    for (Cell cell : grid.filledCells()) {
        const int type = grid.at(cell);
        if (type >= 1 && type <= colours) {
            ++counts[static_cast<std::size_t>(type)];
        }
    }
    // Five colours need 15 coloured cells; a smaller grid is left as it is. With enough cells, a
    // colour below the minimum implies another above it, so a donor can be found.
    if (std::accumulate(counts.begin(), counts.end(), 0) < colours * MinimumPerColour) {
        return;
    }
    for (int scarce = 1; scarce <= colours; ++scarce) {
        while (counts[static_cast<std::size_t>(scarce)] < MinimumPerColour) {
            const std::optional<Cell> donor = donorFor(grid, counts, scarce, random);
            if (!donor) {
                return;
            }
            // Has to come before the set() below, while the grid still holds the donor's old
            // colour.
            --counts[static_cast<std::size_t>(grid.at(*donor))];
            grid.set(*donor, scarce);
            ++counts[static_cast<std::size_t>(scarce)];
        }
    }
}
