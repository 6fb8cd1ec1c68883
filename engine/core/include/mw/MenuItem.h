#pragma once

#include "mw/Node.h"

#include <functional>

namespace mw {

// A touchable entry of a Menu. With no picture it is an invisible touch area of
// the content size the caller sets (a blocker, a widened caption). The callback
// receives the item as sender. A disabled item is never selected or activated by
// touches. Items cascade their opacity to their pictures; anchor (0.5, 0.5).
// Touches are tested in the item's own space against (0, 0, content size), so
// negative scales mirror the touch area with the drawing.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = nullptr);
    using Node::init;
    bool init(const Callback& callback);

    void setCallback(const Callback& callback) { _callback = callback; }
    // Runs the callback (when enabled).
    virtual void activate();
    // Shows the item as pressed / not pressed.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // A disabled item that the keyboard highlight still walks to (a locked
    // level among open ones), so no tile the player sees is skipped; it stays
    // disabled: shown so, and never activated.
    void setHighlightableWhileDisabled(bool highlightable) { _highlightableWhileDisabled = highlightable; }
    bool isHighlightableWhileDisabled() const { return _highlightableWhileDisabled; }
    // True when the world point lies on the item.
    bool containsWorldPoint(const Vec2& worldPoint) const;
    // The item's box in its parent's space.
    Rect rect() const { return getBoundingBox(); }

private:
    Callback _callback;
    bool _selected = false;
    bool _enabled = true;
    bool _highlightableWhileDisabled = false;
};

} // namespace mw
