#pragma once

#include "tools/levelgen/LevelGrid.h"

#include <string_view>

enum class ShapeKind {
    Banner,
    Funnel,
    Columns,
    Icicles,
    Cups,
    Zigzag,
    Waves,
    Heart,
    Pyramid,
    Diamond,
    Checkerboard,
    Rings,
    Letter,
    Cross,
    Honeycomb,
    Chandelier,
    Hourglass,
    Lanterns,
    Arch,
    Stairs,
    Lattice,
    Fortress,
    // The last level's own: a cup on a stem and a foot, with handles.
    Trophy,
};

// How a drawing is varied beyond its variant: widened or narrowed about the
// board's centre line by `stretch` and moved sideways by `shift` cell widths.
// `beam` says the top row will be filled whatever the drawing: a shape whose
// top outline tells what it is (the heart's two lobes) starts a row lower.
struct ShapeTweak {
    double stretch = 1.0;
    double shift = 0.0;
    bool beam = false;
};

// LevelShape draws the outline of a level: the set of cells that will hold
// bubbles, marked Unpainted, within the top `rows` rows of the grid. Each kind
// is a small drawing of its own in board positions (LevelGrid::across and
// down); `variant` picks one of a few versions of the drawing. Every shape
// comes back hanging from the top row. A tweak stretches and shifts the
// drawing, so that one kind and variant still gives many different boards.
class LevelShape {
public:
    static std::string_view name(ShapeKind kind);
    static int minimumRows(ShapeKind kind);
    // The shapes that fill most of their rows stay shallower than the rest.
    static int maximumRows(ShapeKind kind);
    static LevelGrid draw(ShapeKind kind, int rows, int variant, ShapeTweak tweak = {});
};
