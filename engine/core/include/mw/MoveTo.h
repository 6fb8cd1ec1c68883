#pragma once

#include "mw/ActionInterval.h"

#include "mw/Vec2.h"

namespace mw {

// Moves the target to a position. Moves add up: a move run together with other
// moves (a hop during a glide) adds its own displacement each frame, and a move
// running alone lands exactly on its end point.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;

protected:
    void update(float progress) override;

private:
    Vec2 _end;
    Vec2 _startPosition;
    Vec2 _endPosition;
    Vec2 _previousPosition;
};

} // namespace mw
