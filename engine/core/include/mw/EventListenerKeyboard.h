#pragma once

#include "mw/EventListener.h"
#include "mw/KeyCode.h"

#include <functional>

namespace mw {

class Event;

// Hears key presses and releases; every keyboard listener hears every key.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

} // namespace mw
