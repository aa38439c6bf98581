/*
 * Turns a step or a container's update into one execute() per start.
 */
#include "engine/actions/ActionInstant.h"

namespace qe {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float /*dt*/) {
    update(1.0f);
}

void ActionInstant::update(float /*t*/) {
    if (done_ || !target_) return;
    // Set first, so an update from within execute() does nothing.
    done_ = true;
    execute();
}

}  // namespace qe
