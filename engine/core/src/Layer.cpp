/*
 * Gives a window-sized node optional touch and key input. Enabling an input creates a listener
 * that forwards to the layer's handlers and registers it with the event dispatcher; disabling
 * removes it again. A listener that is set means the input is on, so enabling twice registers only
 * one.
 */
#include "mw/Layer.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"

namespace mw {

namespace {

template <class Listener>
void dropListener(RefPtr<Listener>& listener)
{
    // The dispatcher is told first, while the reference still names the listener.
    if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    listener = nullptr;
}

} // namespace

Layer* Layer::create()
{
    return makeObject<Layer>();
}

bool Layer::init()
{
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::~Layer()
{
    // The listeners' callbacks hold a plain pointer to this layer, so they must be out of the
    // dispatcher before it is gone.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
}

bool Layer::onTouchBegan(Touch*, Event*)
{
    // Declines the touch by default; an override that wants it returns true.
    return false;
}

void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

void Layer::setTouchEnabled(bool enabled)
{
    if (!enabled) {
        dropListener(_touchListener);
        return;
    }
    if (_touchListener) return;
    _touchListener = EventListenerTouchOneByOne::create();
    // Swallowing may have been chosen before touch was enabled, so the new listener takes the
    // remembered value.
    _touchListener->setSwallowTouches(_swallowsTouches);
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Layer::setSwallowsTouches(bool swallow)
{
    _swallowsTouches = swallow;
    // A live listener follows at once; otherwise the value waits for the next setTouchEnabled.
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

void Layer::setKeyboardEnabled(bool enabled)
{
    if (!enabled) {
        dropListener(_keyboardListener);
        return;
    }
    if (_keyboardListener) return;
    _keyboardListener = EventListenerKeyboard::create();
    _keyboardListener->onKeyPressed = [this](KeyCode code, Event* e) { onKeyPressed(code, e); };
    _keyboardListener->onKeyReleased = [this](KeyCode code, Event* e) { onKeyReleased(code, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyboardListener, this);
}

} // namespace mw
