#pragma once

#include "mw/FiniteTimeAction.h"
#include "mw/RefPtr.h"

namespace mw {

// Runs an action a number of times in a row (leftover time carries over as in a
// Sequence).
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;

private:
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 0;
    unsigned _completed = 0;
    bool _innerStarted = false;
    bool _done = false;
};

} // namespace mw
