/*
 * Runs a single child action on behalf of a composite one and filters the lists composites are
 * built from. The caller keeps the started flag between calls, and the time a finished child
 * leaves over can go to the next one.
 */
#include "ChildActions.h"

#include "mw/Log.h"

namespace mw {

std::optional<double> advanceChild(const Action& parent, FiniteTimeAction& child, bool& childStarted, double dt)
{
    if (!parent.getTarget()) return std::nullopt;
    // A callback run by the child may release it, so this reference keeps it alive until the
    // function returns.
    RefPtr<FiniteTimeAction> keep = &child;
    if (!childStarted) {
        child.startWithTarget(parent.getTarget());
        childStarted = true;
    }
    double left = child.advance(dt);
    // During advance a callback may have stopped the parent or cleared the flag; the child is then
    // not stopped a second time.
    if (!parent.getTarget() || !childStarted || !child.isDone()) return std::nullopt;
    child.stop();
    childStarted = false;
    return left;
}

std::vector<RefPtr<FiniteTimeAction>> collectActions(const std::vector<FiniteTimeAction*>& actions,
                                                     std::string_view owner)
{
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions) {
        if (action)
            kept.emplace_back(action);
        else
            log("%.*s: null action skipped", static_cast<int>(owner.size()), owner.data());
    }
    return kept;
}

} // namespace mw
