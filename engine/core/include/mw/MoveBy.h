#pragma once

#include "mw/ActionInterval.h"
#include "mw/Vec2.h"

namespace mw {

// Moves the target by a displacement. Moves add up: a move run together with
// other moves (a hop during a glide) adds its own displacement each frame, and a
// move running alone lands exactly on its end point.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;

protected:
    void update(float progress) override;

    Vec2 _delta;
    Vec2 _endPosition;

private:
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

} // namespace mw
