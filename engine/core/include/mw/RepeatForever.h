#pragma once

#include "mw/Action.h"
#include "mw/FiniteTimeAction.h"
#include "mw/RefPtr.h"

namespace mw {

// Runs an action again and again until stopped (leftover time carries over as in a
// Sequence; an action of no duration runs once a frame).
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

private:
    RefPtr<FiniteTimeAction> _inner;
    bool _innerStarted = false;
};

} // namespace mw
