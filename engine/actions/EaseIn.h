#pragma once
// Eases in: starts slow and speeds up, as t to the power of the rate.

#include "engine/actions/EaseRateAction.h"

namespace qe {

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate) {
        return createAutoreleased<EaseIn>(action, rate);
    }
    bool init(ActionInterval* action, float rate) { return initWithRate(action, rate); }
    EaseIn* clone() const override { return create(action_->clone(), rate_); }

protected:
    float ease(float t) const override;
};

}  // namespace qe
