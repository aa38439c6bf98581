#include "engine/actions/Repeat.h"

#include <string>

#include "engine/base/Log.h"

namespace qe {

bool Repeat::init(FiniteTimeAction* action, int times) {
    if (!action) {
        logWarning("repeat: no action to repeat");
        return false;
    }
    // Must come before the cast below, where a negative count would wrap to a huge unsigned one.
    if (times < 0) {
        logWarning("repeat: count " + std::to_string(times) + " is negative; using 0");
        times = 0;
    }
    action_ = action;
    times_ = static_cast<std::size_t>(times);
    setDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    return true;
}

Repeat* Repeat::clone() const {
    // The inner action is cloned as well, so the two repeats do not drive one shared action
    // object.
    return create(action_->clone(), static_cast<int>(times_));
}

}  // namespace qe
