/*
 * Makes a Widget a container by moving its anchor to the bottom-left corner.
 */
#include "mw/ui/Layout.h"

#include "mw/Create.h"

namespace mw {
namespace ui {

Layout* Layout::create()
{
    return makeObject<Layout>();
}

bool Layout::init()
{
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    return true;
}

} // namespace ui
} // namespace mw
