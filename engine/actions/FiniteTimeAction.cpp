#include "engine/actions/FiniteTimeAction.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace qe {

void FiniteTimeAction::setDuration(float seconds) {
    // The finite check is needed beside the sign check: NaN < 0 is false, so NaN would otherwise
    // be stored as the length.
    if (!std::isfinite(seconds) || seconds < 0) {
        logWarning("action duration " + std::to_string(seconds) + " is not a time; using 0");
        seconds = 0;
    }
    duration_ = seconds;
}

}  // namespace qe
