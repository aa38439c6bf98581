#pragma once
// Removes its node from the parent, at once; the usual last step of a "fly away and vanish".

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Node.h"

namespace qe {

class RemoveSelf : public ActionInstant {
public:
    // With cleanup (the default) the node's actions stop, this one and its sequence included.
    static RemoveSelf* create(bool cleanup = true) {
        return createAutoreleased<RemoveSelf>(cleanup);
    }
    bool init(bool cleanup) {
        cleanup_ = cleanup;
        return true;
    }
    RemoveSelf* clone() const override { return create(cleanup_); }

protected:
    // The node may be destroyed here, so nothing may follow the call.
    void execute() override { target_->removeFromParentAndCleanup(cleanup_); }

private:
    bool cleanup_ = true;
};

}  // namespace qe
