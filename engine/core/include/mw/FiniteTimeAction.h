#pragma once

#include "mw/Action.h"

namespace mw {

// An action with a duration, which can take part in sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }

    // Engine use: advances by dt seconds and returns the part of dt left over once
    // the action has finished (0 while it still runs). A sequence hands that
    // leftover to its next action in the same frame.
    virtual double advance(double dt) = 0;
    void step(float dt) override { advance(dt); }

protected:
    FiniteTimeAction() = default;

    float _duration = 0;
};

} // namespace mw
