/*
 * Keeps running actions in one list, in the order they were added, and steps each on every update
 * unless its target is paused or not running. Removal marks an entry and stops its action at once,
 * but while the list is being walked the entry stays in place until a purge at the end. The
 * _updating flag tells removals which case applies.
 */
#include "mw/ActionManager.h"

#include "mw/Log.h"
#include "mw/Node.h"

#include <algorithm>

namespace mw {

void ActionManager::addAction(Action* action, Node* target)
{
    if (!action || !target) return;
    if (action->getTarget()) {
        log("runAction: the action already runs on a node; ignored");
        return;
    }
    action->startWithTarget(target);
    _entries.push_back({RefPtr<Action>(action), target, false});
}

void ActionManager::removeEntry(Entry& entry)
{
    if (entry.removed) return;
    entry.removed = true;
    entry.target = nullptr;
    // Keeps the action alive through stop(), whatever happens to the entry meanwhile.
    RefPtr<Action> action = entry.action;
    action->stop();
    if (!_updating) purgeRemoved();
}

void ActionManager::purgeRemoved()
{
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
                   _entries.end());
}

void ActionManager::removeAction(Action* action)
{
    for (Entry& entry : _entries)
        if (!entry.removed && entry.action == action) {
            // Outside an update this erases from the list, so the loop must return without
            // touching its iterator again.
            removeEntry(entry);
            return;
        }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    for (Entry& entry : _entries)
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            removeEntry(entry);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    // Raising the flag defers erasing while the loop runs. Restoring the old value matters when a
    // callback inside update() calls this: purging then would shift the indices update() is using.
    bool wasUpdating = _updating;
    _updating = true;
    for (Entry& entry : _entries)
        if (!entry.removed && entry.target == target) removeEntry(entry);
    _updating = wasUpdating;
    if (!_updating) purgeRemoved();
}

void ActionManager::removeAllActions()
{
    bool wasUpdating = _updating;
    _updating = true;
    for (Entry& entry : _entries) removeEntry(entry);
    _updating = wasUpdating;
    if (!_updating) purgeRemoved();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (const Entry& entry : _entries)
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) return entry.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    return static_cast<std::size_t>(std::count_if(
        _entries.begin(), _entries.end(), [target](const Entry& e) { return !e.removed && e.target == target; }));
}

bool ActionManager::hasActionsToStep() const
{
    return std::any_of(_entries.begin(), _entries.end(), [](const Entry& entry) {
        // The removed test comes first because a removed entry's target is null.
        return !entry.removed && entry.target->isRunning() && !entry.target->isPaused();
    });
}

bool ActionManager::update(float dt)
{
    bool stepped = false;
    _updating = true;
    // Entries added by callbacks wait for the next update: with 3 entries at the start, one
    // appended at index 3 is not reached.
    std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].removed) continue;
        // Holds the node in case a callback during the step releases it.
        RefPtr<Node> target = _entries[i].target;
        if (!target->isRunning() || target->isPaused()) continue;
        RefPtr<Action> action = _entries[i].action;
        action->step(dt);
        stepped = true;
        // The step may have run callbacks that added entries (invalidating references).
        if (!_entries[i].removed && action->isDone()) removeEntry(_entries[i]);
    }
    _updating = false;
    purgeRemoved();
    return stepped;
}

} // namespace mw
