#pragma once
// Eases in and out: slow at both ends, fastest in the middle, shaped by the rate.

#include "engine/actions/EaseRateAction.h"

namespace qe {

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate) {
        return createAutoreleased<EaseInOut>(action, rate);
    }
    bool init(ActionInterval* action, float rate) { return initWithRate(action, rate); }
    EaseInOut* clone() const override { return create(action_->clone(), rate_); }

protected:
    float ease(float t) const override;
};

}  // namespace qe
