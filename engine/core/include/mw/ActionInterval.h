#pragma once

#include "mw/FiniteTimeAction.h"

namespace mw {

// A finite action that changes its target gradually: update(progress) is called
// with the share of the duration elapsed, 0..1, and with exactly 1 when it
// finishes. A duration of 0 finishes in its first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    double getElapsed() const { return _elapsed; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);
    virtual void update(float progress) = 0;

private:
    double _elapsed = 0;
    bool _done = false;
};

} // namespace mw
