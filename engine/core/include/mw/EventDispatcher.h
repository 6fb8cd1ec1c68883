#pragma once

#include "mw/EventListener.h"
#include "mw/KeyCode.h"
#include "mw/RefPtr.h"
#include "mw/Touch.h"
#include "mw/Vec2.h"

#include <map>
#include <vector>

namespace mw {

class Node;
class Scene;

// Delivers touches and keys to the listeners of the running scene, front to back:
// listeners of the node drawn last are asked first; listeners of one node in the
// order they were added. Listeners stay registered until removed or until their
// node is destroyed (a scene that registers in onEnter should remove in onExit).
// While disabled (during scene transitions) events are dropped.
class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    std::size_t getListenerCount() const { return _listeners.size(); }

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Engine use: deliver one event now to the listeners under root. A touch that
    // ends or is cancelled without having begun is ignored.
    void dispatchTouch(Scene* root, TouchPhase phase, int touchId, const Vec2& location);
    void dispatchKey(Scene* root, bool pressed, KeyCode code);
    // Forgets touches in progress (cancelling them for their claimants).
    void cancelAllTouches();

private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListener>> claimants;
    };

    std::vector<RefPtr<EventListener>> listenersFrontToBack(Scene* root, int kind) const;
    void touchBegan(Scene* root, int touchId, const Vec2& location);
    void touchFollowUp(TouchPhase phase, int touchId, const Vec2& location);

    std::vector<RefPtr<EventListener>> _listeners;
    std::map<int, ActiveTouch> _touches;
    unsigned long _nextOrder = 0;
    bool _enabled = true;
};

} // namespace mw
