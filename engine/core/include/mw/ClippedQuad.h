#pragma once

#include "mw/Rect.h"
#include "mw/RenderDevice.h"

#include <optional>

namespace mw {

// One quad of a frame as it is painted: the quad and the clip in force for it
// (world design points), if any.
struct ClippedQuad {
    RenderQuad quad;
    std::optional<Rect> clip;
};

} // namespace mw
