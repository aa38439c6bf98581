#pragma once
// Eases in and out with a wind-up at the start and a swing past the end.

#include "engine/actions/ActionEase.h"

namespace qe {

class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action) {
        return createAutoreleased<EaseBackInOut>(action);
    }
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseBackInOut* clone() const override { return create(action_->clone()); }

protected:
    float ease(float t) const override;
};

}  // namespace qe
