#pragma once

#include "mw/ActionInterval.h"
#include "mw/Vec2.h"

// A node thrown with a starting velocity and pulled down by gravity for a
// given time, as a bubble that lost its hold falls before it breaks. The path
// depends on the elapsed time alone: no random number, the same fall for the
// same frames.
class FallAction : public mw::ActionInterval {
public:
    // Points a second, and points a second squared downwards.
    static FallAction* create(float duration, const mw::Vec2& velocity, float gravity);
    bool init(float duration, const mw::Vec2& velocity, float gravity);
    void startWithTarget(mw::Node* target) override;

    // Where the fall has taken its node `seconds` after it began, from its start.
    mw::Vec2 displacementAt(float seconds) const;

protected:
    void update(float progress) override;

private:
    mw::Vec2 _velocity;
    float _gravity = 0;
    mw::Vec2 _start;
};
