#pragma once

namespace mw {

class Node;

// The event passed to listeners with a touch or a key: its kind and the node of the
// listener being called.
class Event {
public:
    enum class Type { Touch, Keyboard };

    explicit Event(Type type) : _type(type) {}
    Type getType() const { return _type; }
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    Node* _currentTarget = nullptr;
};

} // namespace mw
