#pragma once

#include "mw/Ref.h"

namespace mw {

class Node;

// A receiver of input events attached to a node (scene-graph priority: the node
// drawn on top is asked first). It only hears events while its node is running in
// the running scene and while it is enabled.
class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard };

    Kind getKind() const { return _kind; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    Node* getNode() const { return _node; }
    bool isRegistered() const { return _node != nullptr; }

    // Engine use (EventDispatcher).
    void attach(Node* node, unsigned long order)
    {
        _node = node;
        _order = order;
    }
    void detach() { _node = nullptr; }
    unsigned long getRegistrationOrder() const { return _order; }

protected:
    explicit EventListener(Kind kind) : _kind(kind) {}

private:
    Kind _kind;
    bool _enabled = true;
    Node* _node = nullptr;
    unsigned long _order = 0;
};

} // namespace mw
