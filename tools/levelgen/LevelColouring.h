#pragma once

#include "tools/levelgen/LevelGrid.h"
#include "tools/levelgen/LevelRandom.h"

#include <optional>
#include <string_view>
#include <vector>

enum class ColourScheme { RowBands, ColumnBands, Diagonal, Rings, Checker, Patches };

// LevelColouring gives every Unpainted cell of a grid a plain colour 1..colours.
// The scheme lays the colours out in bands, rings, a checker or grown patches;
// `groupSize` sets how large the same-coloured areas are (large areas are easy
// to burst, small ones hard), and `noise` is the share of cells then recoloured
// at random. Afterwards every colour appears at least three times whenever the
// grid holds enough cells, so each colour of the level can be burst.
class LevelColouring {
public:
    static std::string_view name(ColourScheme scheme);
    static void paint(LevelGrid& grid, ColourScheme scheme, int colours, int groupSize, double noise,
                      LevelRandom& random);
    // Recolours top-row bubbles so no run of one colour along the row is longer
    // than `longestRun`, each new colour unlike its neighbours in the row; every
    // colour still appears at least three times afterwards.
    static void breakTopRow(LevelGrid& grid, int longestRun, int colours, LevelRandom& random);

private:
    static void paintPatches(LevelGrid& grid, const std::vector<int>& palette, int groupSize, LevelRandom& random);
    static void ensureEveryColour(LevelGrid& grid, int colours, LevelRandom& random);
    static std::optional<LevelGrid::Cell> donorFor(const LevelGrid& grid, const std::vector<int>& counts, int scarce,
                                                   LevelRandom& random);
};
