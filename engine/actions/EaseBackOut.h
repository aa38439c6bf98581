#pragma once
// Eases out with a swing: runs a little past the end and settles back onto it.

#include "engine/actions/ActionEase.h"

namespace qe {

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action) {
        return createAutoreleased<EaseBackOut>(action);
    }
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseBackOut* clone() const override { return create(action_->clone()); }

protected:
    float ease(float t) const override;
};

}  // namespace qe
