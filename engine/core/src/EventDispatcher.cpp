/*
 * Routes touches and keys to listeners attached to nodes, those drawn on top first. The start of a
 * touch is offered from front to back until a claimant swallows it; the claimants are stored in
 * _touches under the touch id, and later phases go to them without a new search. Keys are offered
 * to all keyboard listeners in the shown tree. Handlers may add or remove listeners while they
 * run, so dispatch walks copies that hold references and tests each listener again just before
 * calling it.
 */
#include "mw/EventDispatcher.h"

#include "mw/Event.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Log.h"
#include "mw/Node.h"
#include "mw/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace mw {

namespace {

// Numbers every node under root in drawing order.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& order)
{
    // Children with a negative z order are drawn before their parent and the rest after it: a node
    // with children at -1 and 2 gets number 1, and they get 0 and 2. The children must be sorted
    // by z order, as the first loop stops at the first one that is not negative.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawingOrder(children[i], order);
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order);
}

bool canHear(const EventListener* listener)
{
    // The registration test comes first because the node is dereferenced last, and a listener has
    // one for certain only while registered.
    return listener->isRegistered() && listener->isEnabled() && listener->getNode()->isRunning();
}

} // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node) {
        log("addEventListenerWithSceneGraphPriority: null listener or node ignored");
        return;
    }
    if (listener->isRegistered()) {
        log("addEventListenerWithSceneGraphPriority: listener already registered; ignored");
        return;
    }
    listener->attach(node, _nextOrder++);
    _listeners.emplace_back(listener);
}

// A removed listener may still be stored as a claimant of a touch; once detached it fails canHear,
// so it gets no further phases.
void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener) return;
    auto found = std::find(_listeners.begin(), _listeners.end(), listener);
    if (found == _listeners.end()) return;
    // Keeps the listener alive while the list gives up its reference.
    RefPtr<EventListener> keep = listener;
    listener->detach();
    _listeners.erase(found);
}

void EventDispatcher::removeEventListenersForTarget(Node* node)
{
    std::vector<RefPtr<EventListener>> kept;
    for (RefPtr<EventListener>& listener : _listeners) {
        if (listener->getNode() == node)
            listener->detach();
        else
            kept.push_back(listener);
    }
    _listeners.swap(kept);
}

void EventDispatcher::removeAllEventListeners()
{
    for (RefPtr<EventListener>& listener : _listeners) listener->detach();
    _listeners.clear();
    _touches.clear();
}

std::vector<RefPtr<EventListener>> EventDispatcher::listenersFrontToBack(Scene* root, int kind) const
{
    std::vector<RefPtr<EventListener>> result;
    if (!root) return result;
    std::unordered_map<const Node*, std::size_t> order;
    numberInDrawingOrder(root, order);
    std::vector<std::pair<std::size_t, RefPtr<EventListener>>> ranked;
    for (const RefPtr<EventListener>& listener : _listeners) {
        if (static_cast<int>(listener->getKind()) != kind || !canHear(listener)) continue;
        // Nodes outside root's tree have no number, so their listeners are left out.
        auto found = order.find(listener->getNode());
        if (found != order.end()) ranked.emplace_back(found->second, listener);
    }
    // The highest number was drawn last and lies on top, so it comes first. The stable sort keeps
    // listeners of one node in the order they were added.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& entry : ranked) result.push_back(entry.second);
    return result;
}

void EventDispatcher::dispatchTouch(Scene* root, TouchPhase phase, int touchId, const Vec2& location)
{
    // cancelAllTouches does not pass through here, so cancels are delivered even while dispatch is
    // disabled.
    if (!_enabled) return;
    if (phase == TouchPhase::Began)
        touchBegan(root, touchId, location);
    else
        touchFollowUp(phase, touchId, location);
}

void EventDispatcher::touchBegan(Scene* root, int touchId, const Vec2& location)
{
    // An id that is still claimed starts anew: the earlier claimants get a cancel first, so they
    // are not left with an unfinished touch.
    if (_touches.count(touchId)) touchFollowUp(TouchPhase::Cancelled, touchId, location);
    ActiveTouch active;
    active.touch = Touch::create(touchId, location);
    Event event(Event::Type::Touch);
    for (RefPtr<EventListener>& listener :
         listenersFrontToBack(root, static_cast<int>(EventListener::Kind::TouchOneByOne))) {
        // Tested again because a handler called earlier in this loop may have removed or disabled
        // the listener.
        if (!canHear(listener)) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
        // Without this handler a listener cannot claim a touch, so its other touch handlers are
        // not called either.
        if (!touchListener->onTouchBegan) continue;
        event.setCurrentTarget(listener->getNode());
        if (!touchListener->onTouchBegan(active.touch, &event)) continue;
        active.claimants.push_back(listener);
        // A swallowing claimant hides the touch from those behind it; otherwise several listeners
        // can claim the same touch.
        if (touchListener->isSwallowTouches()) break;
    }
    // A touch nobody claimed is not stored, and touchFollowUp then ignores its later phases.
    if (!active.claimants.empty()) _touches[touchId] = std::move(active);
}

void EventDispatcher::touchFollowUp(TouchPhase phase, int touchId, const Vec2& location)
{
    auto found = _touches.find(touchId);
    if (found == _touches.end()) return;
    // Works on a copy, and a touch that ended or was cancelled leaves the map before its handlers
    // run, so they can start or cancel touches without disturbing this loop.
    ActiveTouch active = found->second;
    if (phase != TouchPhase::Moved) _touches.erase(found);
    active.touch->moveTo(location);
    Event event(Event::Type::Touch);
    for (RefPtr<EventListener>& listener : active.claimants) {
        if (!canHear(listener)) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
        const auto& handler = phase == TouchPhase::Moved   ? touchListener->onTouchMoved
                              : phase == TouchPhase::Ended ? touchListener->onTouchEnded
                                                           : touchListener->onTouchCancelled;
        event.setCurrentTarget(listener->getNode());
        if (handler) handler(active.touch, &event);
    }
}

void EventDispatcher::cancelAllTouches()
{
    // Cancelling erases from the map, so the ids are collected first. They are looked up again
    // below, because a handler may have removed one in the meantime.
    std::vector<int> ids;
    for (auto& [id, active] : _touches) ids.push_back(id);
    for (int id : ids) {
        auto found = _touches.find(id);
        if (found != _touches.end()) touchFollowUp(TouchPhase::Cancelled, id, found->second.touch->getLocation());
    }
}

void EventDispatcher::dispatchKey(Scene* root, bool pressed, KeyCode code)
{
    if (!_enabled) return;
    Event event(Event::Type::Keyboard);
    // There is no claiming or swallowing of keys: the loop goes on to the listeners behind,
    // whatever a handler does with the key.
    for (RefPtr<EventListener>& listener :
         listenersFrontToBack(root, static_cast<int>(EventListener::Kind::Keyboard))) {
        if (!canHear(listener)) continue;
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener.get());
        const auto& handler = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        event.setCurrentTarget(listener->getNode());
        if (handler) handler(code, &event);
    }
}

} // namespace mw
