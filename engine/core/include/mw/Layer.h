#pragma once

#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/KeyCode.h"
#include "mw/Node.h"

namespace mw {

class Event;
class Touch;

// A full-screen node that can take touches and keys through its own virtual
// handlers. Its size is the visible size; its position is its bottom-left corner.
// setTouchEnabled / setKeyboardEnabled (or setKeypadEnabled, the same thing)
// register a listener at the layer's scene-graph priority that calls the handlers.
// The default handlers do nothing and do not claim touches.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(KeyCode code, Event* event);
    virtual void onKeyReleased(KeyCode code, Event* event);

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchListener != nullptr; }
    void setSwallowsTouches(bool swallow);
    void setKeyboardEnabled(bool enabled);
    void setKeypadEnabled(bool enabled) { setKeyboardEnabled(enabled); }
    bool isKeyboardEnabled() const { return _keyboardListener != nullptr; }

private:
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    RefPtr<EventListenerKeyboard> _keyboardListener;
    bool _swallowsTouches = false;
};

} // namespace mw
