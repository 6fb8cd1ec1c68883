#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace mw {

class Node;

// Calls update(dt) of the nodes that scheduled it, once a frame, in the order they
// scheduled it; nodes that are not running or are paused are skipped. A node
// scheduled during the updates is first updated in the next frame. Functions
// handed over from other threads (HTTP completions) run on the main thread at the
// start of the next frame's updates, in the order they were handed over.
class Scheduler {
public:
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    bool isUpdateScheduled(const Node* node) const;
    // Thread-safe.
    void performFunctionInMainThread(std::function<void()> function);

    // Runs the frame's functions and updates; whether any ran.
    bool update(float dt);
    // Whether the next update would run a function or an update.
    bool hasWork() const;
    void removeAll();

private:
    struct Entry {
        Node* node = nullptr;
        bool removed = false;
    };

    bool runMainThreadFunctions();

    std::vector<Entry> _entries;
    bool _updating = false;
    mutable std::mutex _functionsMutex;
    std::vector<std::function<void()>> _functions;
};

} // namespace mw
