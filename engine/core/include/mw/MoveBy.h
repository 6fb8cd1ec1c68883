#pragma once

#include "mw/ActionInterval.h"

#include "mw/Vec2.h"

namespace mw {

// Moves the target by a displacement; moves add up as MoveTo explains.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;

protected:
    void update(float progress) override;

private:
    Vec2 _delta;
    Vec2 _startPosition;
    Vec2 _endPosition;
    Vec2 _previousPosition;
};

} // namespace mw
