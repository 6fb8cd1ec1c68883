/*
 * Works out the first window size from the usable display area less kDecorationRoom: a preferred
 * size that is too big shrinks in proportion, otherwise the design size grows by a whole multiple.
 */
#include "mw/sdl/ScreenFit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace mw::sdl {

Size ScreenFit::firstWindowSize(const Size& preferred, const Size& design, const Size& usable)
{
    const float width = usable.width - kDecorationRoom;
    const float height = usable.height - kDecorationRoom;
    if (preferred.width <= 0 || preferred.height <= 0 || width <= 0 || height <= 0) {
        return preferred;
    }
    if (preferred.width > width || preferred.height > height) {
        const float scale = std::min(width / preferred.width, height / preferred.height);
        return Size(std::round(preferred.width * scale), std::round(preferred.height * scale));
    }
    if (design.width <= 0 || design.height <= 0) {
        return preferred;
    }
    // In a room of 1800 x 1000 a 480 x 320 design gives min(3.75, 3.125), floored to 3, so 1440 x
    // 960. Below 2 the preferred size stands.
    const float multiple = std::floor(std::min(width / design.width, height / design.height));
    return multiple >= 2 ? Size(design.width * multiple, design.height * multiple) : preferred;
}

std::optional<Size> ScreenFit::usableDisplayArea()
{
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) {
        return std::nullopt;
    }
    return Size(static_cast<float>(area.w), static_cast<float>(area.h));
}

} // namespace mw::sdl
