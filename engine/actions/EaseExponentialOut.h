#pragma once
// Eases out exponentially: a fast start that brakes hard, halving the remaining way each tenth.

#include "engine/actions/ActionEase.h"

namespace qe {

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action) {
        return createAutoreleased<EaseExponentialOut>(action);
    }
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseExponentialOut* clone() const override { return create(action_->clone()); }

protected:
    float ease(float t) const override;
};

}  // namespace qe
