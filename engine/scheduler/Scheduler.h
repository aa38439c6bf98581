#pragma once
// Runs callbacks at intervals on behalf of nodes; a node's callbacks wait while it is not running.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qe {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // interval 0 = every frame; repeat = extra calls after the first (< 0 = for ever).
    // A target may be null (never paused). Scheduling the same target and key replaces it.
    void schedule(Callback cb, Node* target, float interval, int repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    void unscheduleAllForTarget(const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    std::size_t count() const;

    // Advances every timer by dt; a timer whose time came calls its callback.
    void update(float dt);

private:
    struct Timer {
        Callback callback;
        Node* target = nullptr;
        std::string key;
        float interval = 0;
        int repeat = -1;
        float delay = 0;
        float elapsed = 0;
        bool delayed = false;
        int timesFired = 0;
        bool removed = false;
    };
    void fire(Timer& timer, float dt);

    std::vector<std::shared_ptr<Timer>> timers_;
};

}  // namespace qe
