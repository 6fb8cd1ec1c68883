#pragma once

#include "mw/ui/Widget.h"

namespace mw {
namespace ui {

// A container of widgets: a widget whose children are placed by the caller in its
// own space (its bottom-left corner is the origin, anchor (0, 0)). It takes no
// touches of its own; its size is what the caller sets (zero by default).
class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;
};

} // namespace ui
} // namespace mw
