#pragma once

#include "mw/MoveBy.h"
#include "mw/Vec2.h"

namespace mw {

// Moves the target to a position: a MoveBy of the distance found when it starts
// (so moves add up as MoveBy explains, and a lone move lands exactly on position).
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 _end;
};

} // namespace mw
