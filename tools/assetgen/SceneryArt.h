#pragma once

// The frames of the board and its surroundings: the bark walls, the grass
// strip, the danger rope and its pegs, the launcher in four pieces that line up
// when overlaid (barrel "sung1.png" turning about a point 20% up from its
// bottom, wheel "sung3.png" and socket ring "sung2.png" centred on that point,
// stump "sung4.png" standing 40 points below it), the guide dot, the upgrade
// bird in four flapping frames (drawn at twice its display size) and the HUD
// top bar with its leaves, value panels and level-target bar. 1 pixel per point
// unless stated; the launcher, which turns with every aim, is drawn at 2 pixels
// per point for a sheet of that density (fineFrames).

#include "tools/assetgen/NamedPicture.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

class SceneryArt {
public:
    PictureList sheetFrames() const;
    // The four launcher pieces at 2 pixels per point.
    PictureList fineFrames() const;

private:
    Canvas wall() const;
    Canvas grass() const;
    Canvas rope() const;
    Canvas ropePeg() const;
    Canvas barrel(int pixelsPerPoint) const;
    Canvas wheel(int pixelsPerPoint) const;
    Canvas stump(int pixelsPerPoint) const;
    Canvas socket(int pixelsPerPoint) const;
    Canvas guideDot() const;
    Canvas bird(int frame) const;
    Canvas topBar() const;
    Canvas hangingLeaves(bool left) const;
    Canvas valuePanel(int width, int icon) const;
    Canvas barBase() const;
    Canvas barCap() const;
    Canvas barFill() const;
    Canvas barKnob() const;
};

} // namespace assetgen
