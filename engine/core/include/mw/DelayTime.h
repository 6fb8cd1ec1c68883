#pragma once

#include "mw/ActionInterval.h"

namespace mw {

// Waits for its duration (in sequences: the pause before the next action).
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration);

protected:
    void update(float) override {}
};

} // namespace mw
