#pragma once

#include "mw/EventListener.h"

#include <functional>

namespace mw {

class Event;
class Touch;

// Hears single touches. onTouchBegan returning true claims the touch: moved, ended
// and cancelled of that touch then go to this listener. A swallowing listener that
// claims a touch keeps it from the listeners behind it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}

private:
    bool _swallowTouches = false;
};

} // namespace mw
