#include "engine/actions/EaseRateAction.h"

#include <string>

#include "engine/base/Log.h"

namespace qe {

bool EaseRateAction::initWithRate(ActionInterval* action, float rate) {
    // Written as a negated test so that NaN, which fails every comparison, is caught too; EaseOut
    // divides by this rate.
    if (!(rate > 0)) {
        logWarning("ease: rate " + std::to_string(rate) + " is not positive; using 1");
        rate = 1;
    }
    rate_ = rate;
    return initWithAction(action);
}

}  // namespace qe
