/*
 * Lays the actions end to end on one time line, each starting where the one before it ends.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

namespace qe {

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double start = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            // A skipped null adds to neither vector, so their indexes stay matched.
            logWarning("sequence: skipping a missing action");
            continue;
        }
        actions_.emplace_back(action);
        starts_.push_back(start);
        // Durations 1, 2 and 0.5 give starts 0, 1 and 3.
        start += action->getDuration();
    }
    setDuration(static_cast<float>(start));
    return true;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const auto& action : actions_) copies.push_back(action->clone());
    return create(copies);
}

}  // namespace qe
