#pragma once

#include "mw/FiniteTimeAction.h"
#include "mw/RefPtr.h"

#include <vector>

namespace mw {

// Runs actions one after the other. When one finishes, the time left over in that
// frame goes to the next one, so instant actions after it run in the same frame and
// a chain of durations ends on the frame their sum predicts. Null entries are
// skipped.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Sequence* create(Actions*... actions)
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
    std::size_t _current = 0;
    bool _currentStarted = false;
    bool _done = false;
};

} // namespace mw
