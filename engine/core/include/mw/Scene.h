#pragma once

#include "mw/Node.h"

namespace mw {

// The root of a scene graph run by the Director. Its size is the visible size and
// its space is world space: origin at the bottom-left of the design area.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace mw
