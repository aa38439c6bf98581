#include "engine/actions/RepeatForever.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace qe {

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        logWarning("repeat forever: no action to repeat");
        return false;
    }
    action_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    action_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    action_->step(dt);
    // Each pass uses up one cycle's worth of the step, so the loop ends; an action of no length
    // gets one cycle per step.
    while (target_ && action_->isDone()) {
        const double left = std::max(0.0, action_->getElapsed() - action_->getDuration());
        action_->stop();
        action_->startWithTarget(target_);
        if (action_->getDuration() <= 0) return;
        action_->step(static_cast<float>(left));
    }
}

void RepeatForever::stop() {
    action_->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(action_->clone());
}

}  // namespace qe
