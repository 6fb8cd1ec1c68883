#pragma once

#include "mw/MenuItem.h"
#include "mw/RefPtr.h"
#include "mw/Vec2.h"

#include <optional>
#include <vector>

namespace mw {

class Node;

// A highlight that walks the menus of the running scene without a pointer (a
// game controller's D-pad), resting on one menu item at a time.
//
// An item can take the highlight when it and its ancestors are visible, it is
// enabled (or asks for the highlight while disabled, as a locked level tile
// does: activating it then does nothing), has a size, its centre lies in the visible area, it does not cover
// nearly the whole visible area (a panel's blocker), and no item drawn after
// it covers its centre (it is not under a panel). The menu itself may be
// disabled: grids that take their touches themselves keep theirs so.
//
// The highlighted item is shown selected and ringed (FocusRing), so the
// highlight never looks like a mere press. It is activated as if touched: the
// caller delivers a touch at touchPoint() (press and release, in design points
// of the visible area as the Director's dispatchTouch* take them), so the menu
// or grid that owns it reacts exactly as to a finger. A highlight whose item
// can no longer take it (its panel closed, the scene changed) is dropped.
class MenuFocus {
public:
    enum class Direction { Up, Down, Left, Right };

    // Moves the highlight to the nearest item that way (within 45 degrees of
    // the direction, favouring items in line with it); with no highlight yet, to the first item in reading order (the
    // top-most, then the left-most). False, and nothing changes, when no item
    // lies that way.
    bool move(Direction direction);
    // The highlighted item, or null; drops a highlight whose item can no longer
    // take it, and shows a kept one selected again (a touch unselects it).
    MenuItem* highlighted();
    // Where to touch to activate the highlighted item; none without one.
    std::optional<Vec2> touchPoint();
    void clear();

    // The items of the scene that can take the highlight, in drawing order.
    static std::vector<MenuItem*> candidates(Node* scene);

private:
    void highlight(MenuItem* item);

    RefPtr<MenuItem> _item;
};

} // namespace mw
