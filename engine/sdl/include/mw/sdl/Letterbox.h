#pragma once

#include "mw/Size.h"
#include "mw/Vec2.h"

namespace mw::sdl {

// How a picture of a fixed size (the frame size chosen at start) sits in an
// output of another size: scaled uniformly to fit, centred, with bars on the
// two sides or at top and bottom. Coordinates are pixels, y down.
struct Letterbox {
    float scale = 1;
    Vec2 offset;

    // The fit of picture into output; the identity when either is empty.
    static Letterbox fit(const Size& picture, const Size& output);

    Vec2 toOutput(const Vec2& picturePixel) const { return offset + picturePixel * scale; }
    Vec2 toPicture(const Vec2& outputPixel) const { return (outputPixel - offset) / scale; }
};

} // namespace mw::sdl
