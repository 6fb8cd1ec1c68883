#pragma once

#include "mw/FadeTo.h"

namespace mw {

// Fades the target's opacity from its current value to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
};

} // namespace mw
