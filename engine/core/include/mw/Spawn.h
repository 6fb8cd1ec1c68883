#pragma once

#include "mw/FiniteTimeAction.h"
#include "mw/RefPtr.h"

#include <vector>

namespace mw {

// Runs actions together; it finishes when the longest one has. Null entries are
// skipped.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Spawn* create(Actions*... actions)
    {
        return createWithVector(std::vector<FiniteTimeAction*>{actions...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    double _elapsed = 0;
    bool _done = false;
};

} // namespace mw
