#pragma once
// Hops a node to a position in a number of parabolic jumps, ending exactly there.

#include "engine/actions/JumpBy.h"

namespace qe {

class JumpTo : public JumpBy {
public:
    // A negative hop count is logged and taken as 0 (a plain move).
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps) {
        return createAutoreleased<JumpTo>(duration, position, height, jumps);
    }
    bool init(float duration, const Vec2& position, float height, int jumps);
    void update(float t) override;
    JumpTo* clone() const override { return create(getDuration(), end_, height_, jumps_); }

private:
    Vec2 end_;
};

}  // namespace qe
