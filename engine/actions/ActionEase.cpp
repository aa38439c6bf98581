/*
 * Forwards start, stop and reshaped progress to a wrapped action, whose own step() is not called
 * from here.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace qe {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        logWarning("ease: no action to ease");
        return false;
    }
    action_ = action;
    // The ease's own clock then covers exactly the wrapped action's length.
    setDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    action_->startWithTarget(target);
}

void ActionEase::stop() {
    action_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    action_->update(t == 0.0f || t == 1.0f ? t : ease(t));
}

}  // namespace qe
