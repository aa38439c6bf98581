#include "engine/actions/ActionChain.h"

namespace qe {

void ActionChain::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void ActionChain::stop() {
    if (currentStarted_ && current_ < segmentCount()) segmentAction(current_)->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void ActionChain::startCurrent() {
    segmentAction(current_)->startWithTarget(target_);
    currentStarted_ = true;
}

void ActionChain::update(float t) {
    const std::size_t count = segmentCount();
    if (count == 0 || !target_) return;
    const double time = static_cast<double>(t) * getDuration();
    const double tolerance = endTolerance();
    auto endOf = [this](std::size_t i) {
        return segmentStart(i) + segmentAction(i)->getDuration();
    };

    // The last segment takes every time past its start, so an overshooting ease still shows.
    std::size_t reached = current_;
    while (reached + 1 < count && time + tolerance >= endOf(reached)) ++reached;
    while (current_ < reached) {
        FiniteTimeAction* action = segmentAction(current_);
        if (!currentStarted_) startCurrent();
        action->update(1.0f);
        // The segment may have removed the node, which stopped this chain.
        if (!target_) return;
        action->stop();
        ++current_;
        currentStarted_ = false;
    }

    FiniteTimeAction* action = segmentAction(current_);
    const double start = segmentStart(current_);
    const double duration = action->getDuration();
    // An ease reaching below zero must not fire an instant the chain has not come to yet.
    if (duration <= 0 && time + tolerance < start) return;
    if (!currentStarted_) startCurrent();
    if (duration <= 0 || (t <= 1 && time + tolerance >= start + duration)) {
        action->update(1.0f);
    } else {
        action->update(static_cast<float>((time - start) / duration));
    }
}

}  // namespace qe
