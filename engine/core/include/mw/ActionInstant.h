#pragma once

#include "mw/FiniteTimeAction.h"

namespace mw {

// A finite action of no duration: execute() runs once, in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    double advance(double dt) override;

protected:
    ActionInstant() = default;
    virtual void execute() = 0;

private:
    bool _done = false;
};

} // namespace mw
