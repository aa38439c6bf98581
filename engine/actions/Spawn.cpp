/*
 * Passes one progress value to all the actions, which works because init first brings them to
 * about the same duration. Starting, updating and stopping the spawn does the same to each action
 * in list order.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace qe {

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    // The longest is found in a pass of its own because the padding below is measured against it.
    // An empty or all-null list gives a duration of 0.
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (action) longest = std::max(longest, action->getDuration());
    }
    setDuration(longest);
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            logWarning("spawn: skipping a missing action");
            continue;
        }
        // A clone of a spawn holds padded actions already; they are within the tolerance.
        if (action->getDuration() + endTolerance() < longest) {
            // With a longest of 3, an action of 1 becomes a sequence of itself and a delay of 2.
            actions_.emplace_back(
                Sequence::create(action, DelayTime::create(longest - action->getDuration())));
        } else {
            actions_.emplace_back(action);
        }
    }
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (const auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (const auto& action : actions_) action->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    for (const auto& action : actions_) {
        if (!target_) return;  // an action removed the node, which stopped the spawn
        action->update(t);
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const auto& action : actions_) copies.push_back(action->clone());
    return create(copies);
}

}  // namespace qe
