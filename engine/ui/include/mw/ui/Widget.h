#pragma once

#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Label.h"
#include "mw/Node.h"
#include "mw/RefPtr.h"

#include <functional>
#include <string>

namespace mw {

class Touch;

namespace ui {

class ListView;

// The base of the user-interface widgets: a node that can take touches over its
// own rectangle (0, 0, content size in its own space) and reports them to one
// touch callback as Began, Moved, Ended or Canceled. Conventions:
// - Touches are off by default; the interactive widgets switch them on. A widget
//   that claims a touch swallows it. A disabled widget, a hidden one (or one under
//   a hidden ancestor) and a point clipped away by an enclosing list view are left
//   alone.
// - A touch released off the widget, or taken over by an enclosing list view that
//   scrolls, ends as Canceled; Ended always means "released on the widget".
// - The touch listener lives while the widget is on screen (onEnter to onExit).
// - Anchor (0.5, 0.5), like sprites.
class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();
    bool init() override;

    void addTouchEventListener(const TouchCallback& callback) { _touchCallback = callback; }
    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // True while a claimed touch is down on the widget.
    bool isHighlighted() const { return _highlighted; }

    // True when the world point lies on the widget and inside every enclosing list view.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // True when the widget and all its ancestors are visible.
    bool isShownOnScreen() const;

    void onEnter() override;
    void onExit() override;

    // An enclosing list view took the touch over: the press ends as Canceled.
    void cancelPress();

protected:
    // The touch phases as the widget's own handlers see them; the defaults give the
    // press behaviour described above.
    virtual bool onWidgetTouchBegan(Touch* touch);
    virtual void onWidgetTouchMoved(Touch* touch);
    virtual void onWidgetTouchEnded(Touch* touch);
    virtual void onWidgetTouchCancelled(Touch* touch);
    // Called when the pressed look should change (highlight on or off).
    virtual void onPressStateChanged() {}
    // Called when the widget becomes enabled or disabled.
    virtual void onEnabledChanged() {}

    void setHighlighted(bool highlighted);
    void reportTouch(TouchEventType type);
    // The nearest enclosing list view, or null.
    ListView* enclosingListView() const;

    // A label in a system font, or in a TrueType file when the name ends in ".ttf";
    // null when that font file is missing.
    static Label* createTextLabel(const std::string& text, const std::string& fontName, float fontSize);

private:
    void registerTouchListener();
    void unregisterTouchListener();

    TouchCallback _touchCallback;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    bool _touchEnabled = false;
    bool _enabled = true;
    bool _highlighted = false;
    bool _pressCancelled = false;
};

} // namespace ui
} // namespace mw
