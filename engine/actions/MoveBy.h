#pragma once
// Moves a node by an offset over a duration; runs alongside other movers of the same node.

#include "engine/actions/ActionInterval.h"

namespace qe {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta) {
        return createAutoreleased<MoveBy>(duration, delta);
    }
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    // Whatever moved the node since the last update (another action, the game) is kept: it
    // shifts the path rather than being overwritten.
    void update(float t) override;
    MoveBy* clone() const override { return create(getDuration(), delta_); }

private:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

}  // namespace qe
