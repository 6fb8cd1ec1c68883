/*
 * Calls update() on scheduled nodes and runs functions handed over from other threads. Each
 * update(dt) first empties the function queue, then walks the entries in scheduling order. The
 * mutex guards just _functions; _entries has no lock and belongs to the updating thread.
 */
#include "mw/Scheduler.h"

#include "mw/Node.h"
#include "mw/RefPtr.h"

#include <algorithm>
#include <utility>

namespace mw {

void Scheduler::scheduleUpdate(Node* node)
{
    if (!node || isUpdateScheduled(node)) return;
    _entries.push_back({node, false});
}

// During an update the entry is just marked, because erasing would shift the indexes the loop is
// using; update() erases it at the end.
void Scheduler::unscheduleUpdate(Node* node)
{
    for (Entry& entry : _entries)
        if (entry.node == node && !entry.removed) {
            entry.removed = true;
            entry.node = nullptr;
        }
    if (!_updating)
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
                       _entries.end());
}

bool Scheduler::isUpdateScheduled(const Node* node) const
{
    return std::any_of(_entries.begin(), _entries.end(),
                       [node](const Entry& e) { return !e.removed && e.node == node; });
}

void Scheduler::performFunctionInMainThread(std::function<void()> function)
{
    std::lock_guard<std::mutex> lock(_functionsMutex);
    _functions.push_back(std::move(function));
}

bool Scheduler::runMainThreadFunctions()
{
    std::vector<std::function<void()>> functions;
    {
        // The lock is released before the functions run, so one of them may queue another without
        // deadlock; that one waits for the next call.
        std::lock_guard<std::mutex> lock(_functionsMutex);
        functions.swap(_functions);
    }
    for (auto& function : functions)
        if (function) function();
    return !functions.empty();
}

bool Scheduler::hasWork() const
{
    const bool updates = std::any_of(_entries.begin(), _entries.end(), [](const Entry& entry) {
        return !entry.removed && entry.node->isRunning() && !entry.node->isPaused();
    });
    std::lock_guard<std::mutex> lock(_functionsMutex);
    return updates || !_functions.empty();
}

bool Scheduler::update(float dt)
{
    bool ran = runMainThreadFunctions();
    _updating = true;
    // Nodes scheduled during this pass lie beyond count and start with the next one.
    std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].removed) continue;
        // Keeps the node alive if its own update() removes it.
        RefPtr<Node> node = _entries[i].node;
        if (node->isRunning() && !node->isPaused()) {
            node->update(dt);
            ran = true;
        }
    }
    _updating = false;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
                   _entries.end());
    return ran;
}

void Scheduler::removeAll()
{
    for (Entry& entry : _entries) {
        entry.removed = true;
        entry.node = nullptr;
    }
    if (!_updating) _entries.clear();
    std::lock_guard<std::mutex> lock(_functionsMutex);
    _functions.clear();
}

} // namespace mw
