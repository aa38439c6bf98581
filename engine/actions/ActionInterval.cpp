/*
 * Adds up stepped time and hands it to update() as a fraction of the duration, with a small
 * tolerance deciding when the end is reached.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace qe {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    const double duration = getDuration();
    // A zero duration reaches its end at once, without dividing by it.
    if (elapsed_ + endTolerance() >= duration) {
        update(1.0f);
    } else {
        update(static_cast<float>(std::max(0.0, elapsed_ / duration)));
    }
}

bool ActionInterval::isDone() const {
    // Even a zero duration is not done before its first step, so update(1) still happens.
    return !firstTick_ && elapsed_ + endTolerance() >= getDuration();
}

uint8_t ActionInterval::lerpChannel(uint8_t from, uint8_t to, float t) {
    // From 100 to 200 at t = 1.6 gives 260, which is stored as 255.
    const float value = std::round(lerp(from, to, t));
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace qe
