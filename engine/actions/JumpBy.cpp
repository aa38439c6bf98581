#include "engine/actions/JumpBy.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace qe {

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    setDuration(duration);
    if (jumps < 0) {
        logWarning("jump: hop count " + std::to_string(jumps) + " is negative; using 0");
        jumps = 0;
    }
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

// The fraction of the current hop feeds a parabola that peaks at height_ when phase is 0.5. With
// two hops of height 40, t = 0.125 gives phase 0.25 and height 30; at t = 1 the phase is 0 again.
float JumpBy::hopHeight(float t) const {
    const float hops = t * static_cast<float>(jumps_);
    const float phase = hops - std::floor(hops);
    return height_ * 4 * phase * (1 - phase);
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Any gap between the node's position and the one written last came from elsewhere, so it
    // moves the path's origin.
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + delta_ * t + Vec2{0, hopHeight(t)};
    target_->setPosition(previous_);
}

}  // namespace qe
