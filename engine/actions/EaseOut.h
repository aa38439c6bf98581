#pragma once
// Eases out: starts fast and slows down, as t to the power of one over the rate.

#include "engine/actions/EaseRateAction.h"

namespace qe {

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate) {
        return createAutoreleased<EaseOut>(action, rate);
    }
    bool init(ActionInterval* action, float rate) { return initWithRate(action, rate); }
    EaseOut* clone() const override { return create(action_->clone(), rate_); }

protected:
    float ease(float t) const override;
};

}  // namespace qe
