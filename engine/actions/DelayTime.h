#pragma once
// Does nothing for a while; spaces out the steps of a sequence.

#include "engine/actions/ActionInterval.h"

namespace qe {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration) { return createAutoreleased<DelayTime>(duration); }
    bool init(float duration) {
        setDuration(duration);
        return true;
    }
    DelayTime* clone() const override { return create(getDuration()); }
};

}  // namespace qe
