#pragma once
// Makes a node invisible, at once.

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Node.h"

namespace qe {

class Hide : public ActionInstant {
public:
    static Hide* create() { return createAutoreleased<Hide>(); }
    bool init() { return true; }
    Hide* clone() const override { return create(); }

protected:
    void execute() override { target_->setVisible(false); }
};

}  // namespace qe
