#pragma once
// Eases in and out along half a sine wave: gentle at both ends.

#include "engine/actions/ActionEase.h"

namespace qe {

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action) {
        return createAutoreleased<EaseSineInOut>(action);
    }
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseSineInOut* clone() const override { return create(action_->clone()); }

protected:
    float ease(float t) const override;
};

}  // namespace qe
