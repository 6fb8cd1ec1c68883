/*
 * Turns touches from the event dispatcher into a pressed state, callback reports and notices to an
 * enclosing list view. Entering the scene registers a listener that leads to the virtual touch
 * handlers, and leaving removes it. Each default handler settles the highlight first, then
 * reports, then tells the list, which may answer with cancelPress. That sets _pressCancelled,
 * which holds until the next claimed touch begins.
 */
#include "mw/ui/Widget.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Touch.h"
#include "mw/ui/ListView.h"

namespace mw {
namespace ui {

Widget* Widget::create()
{
    return makeObject<Widget>();
}

bool Widget::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    return true;
}

void Widget::setEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The highlight goes first, so onEnabledChanged already sees the widget as not pressed.
    if (!enabled) setHighlighted(false);
    onEnabledChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    // The rectangle is tested in the widget's own space, which takes its position and scale into
    // account. An item scrolled out of view still has its rectangle, hence the second test against
    // the list's view.
    if (!Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
    const ListView* list = enclosingListView();
    return list == nullptr || list->getViewRectInWorld().containsPoint(worldPoint);
}

bool Widget::isShownOnScreen() const
{
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

void Widget::onEnter()
{
    Node::onEnter();
    registerTouchListener();
}

void Widget::onExit()
{
    // The listener's handlers hold a plain pointer to this widget, so it must be gone before the
    // widget can be destroyed.
    unregisterTouchListener();
    setHighlighted(false);
    Node::onExit();
}

void Widget::cancelPress()
{
    // Reports nothing yet: the flag keeps later moves from lighting the widget again and makes the
    // release end as Canceled.
    _pressCancelled = true;
    setHighlighted(false);
}

bool Widget::onWidgetTouchBegan(Touch* touch)
{
    if (!_touchEnabled || !_enabled || !isShownOnScreen() || !hitTest(touch->getLocation())) return false;
    _pressCancelled = false;
    setHighlighted(true);
    reportTouch(TouchEventType::Began);
    if (ListView* list = enclosingListView()) list->interceptItemTouch(this, TouchEventType::Began, touch);
    return true;
}

void Widget::onWidgetTouchMoved(Touch* touch)
{
    // Sliding off the widget drops the highlight and sliding back restores it, unless the press
    // was cancelled. Moved is reported in either case.
    if (!_pressCancelled) setHighlighted(hitTest(touch->getLocation()));
    reportTouch(TouchEventType::Moved);
    if (ListView* list = enclosingListView()) list->interceptItemTouch(this, TouchEventType::Moved, touch);
}

void Widget::onWidgetTouchEnded(Touch* touch)
{
    // Decided before the callback runs, since that may move, disable or remove the widget.
    const bool released = !_pressCancelled && _enabled && hitTest(touch->getLocation());
    setHighlighted(false);
    reportTouch(released ? TouchEventType::Ended : TouchEventType::Canceled);
    if (ListView* list = enclosingListView()) list->interceptItemTouch(this, TouchEventType::Ended, touch);
}

void Widget::onWidgetTouchCancelled(Touch* touch)
{
    setHighlighted(false);
    reportTouch(TouchEventType::Canceled);
    if (ListView* list = enclosingListView()) list->interceptItemTouch(this, TouchEventType::Canceled, touch);
}

void Widget::setHighlighted(bool highlighted)
{
    if (_highlighted == highlighted) return;
    // Stored before the hook runs, because overrides read isHighlighted to choose their look.
    _highlighted = highlighted;
    onPressStateChanged();
}

void Widget::reportTouch(TouchEventType type)
{
    if (!_touchCallback) return;
    // The callback may remove this widget from the scene: keep it alive meanwhile.
    RefPtr<Widget> self(this);
    // Copied because the callback may set another listener, which would destroy the function while
    // it runs.
    TouchCallback callback = _touchCallback;
    callback(this, type);
}

ListView* Widget::enclosingListView() const
{
    // Starts at the parent, so a list view inside another finds the outer one and not itself.
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* list = dynamic_cast<ListView*>(node)) return list;
    }
    return nullptr;
}

Label* Widget::createTextLabel(const std::string& text, const std::string& fontName, float fontSize)
{
    // The length test comes first because size() - 4 would wrap around on a shorter name. The
    // match is case-sensitive: a name ending in ".TTF" is taken as a system font.
    const bool trueTypeFile = fontName.size() > 4 && fontName.compare(fontName.size() - 4, 4, ".ttf") == 0;
    return trueTypeFile ? Label::createWithTTF(text, fontName, fontSize)
                        : Label::createWithSystemFont(text, fontName, fontSize);
}

void Widget::registerTouchListener()
{
    // Entering again while registered must not add a second listener, or each touch would be
    // handled twice.
    if (_touchListener) return;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onWidgetTouchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onWidgetTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onWidgetTouchEnded(touch); };
    listener->onTouchCancelled = [this](Touch* touch, Event*) { onWidgetTouchCancelled(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
}

void Widget::unregisterTouchListener()
{
    if (!_touchListener) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
    _touchListener = nullptr;
}

} // namespace ui
} // namespace mw
