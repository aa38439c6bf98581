#pragma once
// Base of actions with a known length: intervals, and instants whose length is zero.

#include "engine/actions/Action.h"

namespace qe {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;

protected:
    // A negative or non-finite length is logged and taken as 0, so bad data cannot stall a
    // sequence or divide by zero.
    void setDuration(float seconds);

private:
    float duration_ = 0;
};

}  // namespace qe
