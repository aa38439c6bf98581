#pragma once
// Base of actions that take no time: they act once, on their first update after starting.

#include "engine/actions/FiniteTimeAction.h"

namespace qe {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Acts at most once per start, however often a container updates it (a spawn or an
    // overshooting ease updates its end more than once).
    void update(float t) final;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;

protected:
    // Acts on the target. It may remove the target, which stops this action: touch nothing after.
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace qe
