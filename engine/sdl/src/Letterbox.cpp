/*
 * Fits a picture into an output at one uniform scale and centres it: 420x700 in 1000x700 gets
 * scale 1 and offset (290, 0).
 */
#include "mw/sdl/Letterbox.h"

#include <algorithm>

namespace mw::sdl {

Letterbox Letterbox::fit(const Size& picture, const Size& output)
{
    // An empty size would divide by zero, so it gives the default letterbox.
    if (picture.width <= 0 || picture.height <= 0 || output.width <= 0 || output.height <= 0) {
        return {};
    }
    Letterbox box;
    box.scale = std::min(output.width / picture.width, output.height / picture.height);
    box.offset = Vec2((output.width - picture.width * box.scale) / 2, (output.height - picture.height * box.scale) / 2);
    return box;
}

} // namespace mw::sdl
