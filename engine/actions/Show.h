#pragma once
// Makes a node visible, at once.

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Node.h"

namespace qe {

class Show : public ActionInstant {
public:
    static Show* create() { return createAutoreleased<Show>(); }
    bool init() { return true; }
    Show* clone() const override { return create(); }

protected:
    void execute() override { target_->setVisible(true); }
};

}  // namespace qe
