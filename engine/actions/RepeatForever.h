#pragma once
// Runs an interval action over and over until it is stopped or its node is cleaned up.

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace qe {

// A plain Action, not a finite one: it has no duration, so the type system keeps it out of
// sequences, spawns and eases, which need one.
class RepeatForever : public Action {
public:
    // Null (logged) without an action.
    static RepeatForever* create(ActionInterval* action) {
        return createAutoreleased<RepeatForever>(action);
    }
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    // Time past the end of a cycle starts the next one, so the phase stays exact at any dt.
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;

private:
    RefPtr<ActionInterval> action_;
};

}  // namespace qe
