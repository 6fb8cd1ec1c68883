#pragma once

#include "mw/Size.h"

#include <optional>

namespace mw::sdl {

// The size of a game's first window on the screen it opens on, from the
// screen's usable area (without panels and docks) in pixels, leaving room for
// the window's title bar and frame:
// - where the preferred size fits but twice the design size does not, the
//   preferred size;
// - on a screen too short for it, the preferred size shrunk to fit, with the
//   same aspect;
// - on a screen that holds the design size twice or more, the largest whole
//   multiple of the design size that fits (a large or high-density screen).
struct ScreenFit {
    // Room kept for the title bar and the frame, in pixels.
    static constexpr float kDecorationRoom = 60;

    static Size firstWindowSize(const Size& preferred, const Size& design, const Size& usable);
    // The usable area of the first display, once SDL's video has started;
    // none when SDL cannot tell.
    static std::optional<Size> usableDisplayArea();
};

} // namespace mw::sdl
