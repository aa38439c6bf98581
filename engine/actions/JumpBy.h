#pragma once
// Moves a node by an offset in a number of parabolic hops; runs alongside other movers.

#include "engine/actions/ActionInterval.h"

namespace qe {

class JumpBy : public ActionInterval {
public:
    // A negative hop count is logged and taken as 0 (a plain move).
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps) {
        return createAutoreleased<JumpBy>(duration, delta, height, jumps);
    }
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    // Like MoveBy, keeps whatever else moved the node since the last update.
    void update(float t) override;
    JumpBy* clone() const override { return create(getDuration(), delta_, height_, jumps_); }

protected:
    // Height above the straight path at progress t: zero at the start and end of every hop.
    float hopHeight(float t) const;

    Vec2 start_;
    float height_ = 0;
    int jumps_ = 0;

private:
    Vec2 delta_;
    Vec2 previous_;
};

}  // namespace qe
