#pragma once

#include "mw/Action.h"
#include "mw/RefPtr.h"

#include <vector>

namespace mw {

class Node;

// Steps every running action once a frame, in the order the actions were run.
// Actions of nodes that are not running or are paused wait. An action run while
// the actions are being stepped is first stepped in the next frame. A finished
// action is removed. The manager does not keep nodes alive: a node destroyed
// takes its actions with it.
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    // Removes the first action of target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // Steps the running actions; whether any was stepped.
    bool update(float dt);
    // Whether the next update would step an action.
    bool hasActionsToStep() const;

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target = nullptr;
        bool removed = false;
    };

    void removeEntry(Entry& entry);
    void purgeRemoved();

    std::vector<Entry> _entries;
    bool _updating = false;
};

} // namespace mw
