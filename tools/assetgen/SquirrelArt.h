#pragma once

// The squirrel mascot. In the game it is three frames that line up: the body
// "soc_a.png" (130 x 150), the throwing arm "soc_c.png" whose shoulder sits at
// its anchor (0.11, 0.78) and is placed at (73, 78) in the body, and the
// closed eyes "soc_b.png" centred at (80, 112) in the body (positions measured
// from the body's bottom-left, y up). The same character stands on the title
// screen ("Graphics/titleSquirrel.png") and drifts down under a leaf parachute
// as the gift of a shaking bubble ("socroi1.png", "socroi2.png", drawn at twice
// their display size, pivoting near the top).

#include "tools/assetgen/NamedPicture.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

class SquirrelArt {
public:
    static constexpr int kBodyWidth = 130;
    static constexpr int kBodyHeight = 150;

    // soc_a, soc_b, soc_c, socroi1, socroi2.
    PictureList sheetFrames() const;
    // "Graphics/titleSquirrel.png".
    PictureList pictures() const;

private:
    // Draws the body (tail, body, head, the far arm) in body coordinates
    // (cairo's: 130 x 150, y down).
    void drawBody(cairo_t* cr) const;
    // Draws the near arm with its shoulder at (0, 0), pointing along +x.
    void drawArm(cairo_t* cr) const;
    void drawEyes(cairo_t* cr, bool open) const;
    Canvas parachute(bool squirrel) const;
};

} // namespace assetgen
