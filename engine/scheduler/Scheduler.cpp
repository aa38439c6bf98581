#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace qe {

namespace {
// Sums of 1/60 s steps drift by a few ulps; a timer due within this is due now.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

void Scheduler::schedule(Callback cb, Node* target, float interval, int repeat, float delay,
                         const std::string& key) {
    unschedule(key, target);
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(cb);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->delayed = timer->delay > 0;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (auto& t : timers_) {
        if (!t->removed && t->target == target && t->key == key) t->removed = true;
    }
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& t : timers_) {
        if (t->target == target) t->removed = true;
    }
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) {
        return !t->removed && t->target == target && t->key == key;
    });
}

std::size_t Scheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->removed; }));
}

void Scheduler::fire(Timer& timer, float dt) {
    ++timer.timesFired;
    if (timer.repeat >= 0 && timer.timesFired > timer.repeat) timer.removed = true;
    // Keep the callable alive even if the callback unschedules its own timer.
    Callback cb = timer.callback;
    cb(dt);
}

void Scheduler::update(float dt) {
    // Timers added during this update start counting next frame.
    const std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n && i < timers_.size(); ++i) {
        std::shared_ptr<Timer> timer = timers_[i];
        if (timer->removed) continue;
        if (timer->target && !timer->target->isRunning()) continue;
        timer->elapsed += dt;
        if (timer->delayed) {
            if (timer->elapsed + kTimeEpsilon < timer->delay) continue;
            timer->elapsed = std::max(0.0f, timer->elapsed - timer->delay);
            timer->delayed = false;
            fire(*timer, timer->delay);
            if (timer->removed) continue;
            if (timer->interval <= 0) {
                timer->elapsed = 0;
                continue;
            }
        }
        if (timer->interval <= 0) {
            fire(*timer, timer->elapsed);
            timer->elapsed = 0;
            continue;
        }
        // A long frame may owe several calls; the rest of the time carries into the next frame.
        while (!timer->removed && timer->elapsed + kTimeEpsilon >= timer->interval) {
            timer->elapsed = std::max(0.0f, timer->elapsed - timer->interval);
            fire(*timer, timer->interval);
        }
    }
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
}

}  // namespace qe
