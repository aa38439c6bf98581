#pragma once
// Base of the eases shaped by a rate (the power of the curve).

#include "engine/actions/ActionEase.h"

namespace qe {

class EaseRateAction : public ActionEase {
protected:
    // A rate that is not positive is logged and taken as 1 (no easing).
    bool initWithRate(ActionInterval* action, float rate);

    float rate_ = 1;
};

}  // namespace qe
