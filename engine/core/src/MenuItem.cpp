/*
 * Gives a node a callback plus enabled and selected flags; activate runs the callback, and
 * containsWorldPoint tells whether a point hits the item.
 */
#include "mw/MenuItem.h"

#include "mw/Create.h"

namespace mw {

MenuItem* MenuItem::create(const Callback& callback)
{
    return makeObject<MenuItem>(callback);
}

bool MenuItem::init(const Callback& callback)
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    _callback = callback;
    return true;
}

void MenuItem::activate()
{
    if (!_enabled || !_callback) return;
    // The callback may remove this item from its menu, so a local reference keeps it alive, and
    // the copy survives a change of _callback during the call.
    RefPtr<MenuItem> keep = this;
    Callback callback = _callback;
    callback(this);
}

void MenuItem::selected()
{
    _selected = true;
}

void MenuItem::unselected()
{
    _selected = false;
}

void MenuItem::setEnabled(bool enabled)
{
    _enabled = enabled;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const
{
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

} // namespace mw
