#pragma once
// The root of a node tree run by the director; as big as the window.

#include "engine/scene/Node.h"

namespace qe {

class Scene : public Node {
public:
    static Scene* create() { return createAutoreleased<Scene>(); }
    bool init() override;
    const char* getTypeName() const override { return "scene"; }
};

}  // namespace qe
