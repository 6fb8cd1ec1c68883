#pragma once

// A 480 x 800 design-point screen on which mock-ups are composed the way the
// game's scene graph places sprites: positions in points with the origin at
// the bottom-left and y up, an anchor point within the sprite, a scale on each
// axis and a rotation in degrees clockwise. A frame's size in points is its
// pixel size divided by its sheet's scale.

#include "tools/assetgen/Canvas.h"

#include <string>

namespace assetgen {

class Preview;

class MockupStage {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 800;

    struct Placement {
        double x = 0;
        double y = 0;
        double anchorX = 0.5;
        double anchorY = 0.5;
        double scaleX = 1;
        double scaleY = 1;
        double rotation = 0;
        double opacity = 1;
    };

    explicit MockupStage(const Preview& preview);

    // Draws a frame or picture file; returns false (and draws a red box) when
    // the name is unknown.
    bool place(const std::string& name, const Placement& placement);
    // Size in points of a frame or file (0 x 0 when unknown).
    std::pair<double, double> sizeOf(const std::string& name) const;
    // Text in the given face, centred on a design point.
    void label(cairo_font_face_t* face, const std::string& text, double x, double y, double size, double r, double g,
               double b);
    // Darkens the whole screen like the game's blocker panels.
    void dim(double alpha);

    Canvas finish() { return std::move(_screen); }

private:
    const Preview& _preview;
    Canvas _screen;
};

} // namespace assetgen
