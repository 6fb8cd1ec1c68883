#pragma once

#include "mw/FiniteTimeAction.h"
#include "mw/RefPtr.h"

#include <optional>
#include <string_view>
#include <vector>

namespace mw {

// Helpers of the actions made of other actions (sequences, spawns, repeats).

// Starts child on parent's target when needed and advances it by dt. Gives the time
// left over when the child finished (it is then stopped and childStarted cleared);
// nothing while it still runs or once parent has been stopped (by a callback).
std::optional<double> advanceChild(const Action& parent, FiniteTimeAction& child, bool& childStarted, double dt);

// The non-null actions of a list (each null one logged under owner's name).
std::vector<RefPtr<FiniteTimeAction>> collectActions(const std::vector<FiniteTimeAction*>& actions,
                                                     std::string_view owner);

} // namespace mw
