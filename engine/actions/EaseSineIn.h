#pragma once
// Eases in along a quarter sine wave: a gentle start.

#include "engine/actions/ActionEase.h"

namespace qe {

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action) {
        return createAutoreleased<EaseSineIn>(action);
    }
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseSineIn* clone() const override { return create(action_->clone()); }

protected:
    float ease(float t) const override;
};

}  // namespace qe
