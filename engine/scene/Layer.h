#pragma once
// A full-window container node; the game stacks its screens, buttons, popups and effects on layers.

#include "engine/scene/Node.h"

namespace qe {

class Layer : public Node {
public:
    static Layer* create() { return createAutoreleased<Layer>(); }
    bool init() override;
    const char* getTypeName() const override { return "layer"; }
};

}  // namespace qe
