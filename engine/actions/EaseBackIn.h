#pragma once
// Eases in with a wind-up: backs a little past the start before heading for the end.

#include "engine/actions/ActionEase.h"

namespace qe {

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action) {
        return createAutoreleased<EaseBackIn>(action);
    }
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseBackIn* clone() const override { return create(action_->clone()); }

protected:
    float ease(float t) const override;
};

}  // namespace qe
