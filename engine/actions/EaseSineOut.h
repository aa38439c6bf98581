#pragma once
// Eases out along a quarter sine wave: a gentle stop.

#include "engine/actions/ActionEase.h"

namespace qe {

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action) {
        return createAutoreleased<EaseSineOut>(action);
    }
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseSineOut* clone() const override { return create(action_->clone()); }

protected:
    float ease(float t) const override;
};

}  // namespace qe
