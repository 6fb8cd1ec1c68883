#pragma once

#include "mw/FadeTo.h"

namespace mw {

// Fades the target's opacity from its current value to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
};

} // namespace mw
