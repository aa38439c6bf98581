#pragma once
// Runs an action a given number of times back to back, each time from its start.

#include "engine/actions/ActionChain.h"
#include "engine/base/RefPtr.h"

namespace qe {

class Repeat : public ActionChain {
public:
    // Null (logged) without an action; a negative count is logged and taken as 0.
    static Repeat* create(FiniteTimeAction* action, int times) {
        return createAutoreleased<Repeat>(action, times);
    }
    bool init(FiniteTimeAction* action, int times);
    Repeat* clone() const override;

protected:
    std::size_t segmentCount() const override { return times_; }
    FiniteTimeAction* segmentAction(std::size_t /*index*/) const override { return action_.get(); }
    double segmentStart(std::size_t index) const override {
        return static_cast<double>(index) * action_->getDuration();
    }

private:
    RefPtr<FiniteTimeAction> action_;
    std::size_t times_ = 0;
};

}  // namespace qe
