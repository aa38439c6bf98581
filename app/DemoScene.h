#pragma once
// The engine's show-case scene: eased movers, a label, a render target and touch feedback.

#include "engine/scene/Scene.h"

namespace quillora {

class DemoScene : public qe::Scene {
public:
    static DemoScene* create() { return qe::createAutoreleased<DemoScene>(); }
    bool init() override;

private:
    void addMovers();
    void addMirror();
    void addTouchFeedback();
    void showRipple(qe::Vec2 at);
};

}  // namespace quillora
