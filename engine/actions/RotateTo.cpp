/*
 * Fixes a signed turn when the action starts, then applies a growing share of it.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace qe {

bool RotateTo::init(float duration, float degrees) {
    setDuration(duration);
    end_ = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // From 10 to 350, fmod gives 340, and subtracting 360 makes it -20.
    turn_ = std::fmod(end_ - start_, 360.0f);
    if (turn_ > 180) turn_ -= 360;
    if (turn_ <= -180) turn_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(t == 1.0f ? end_ : start_ + turn_ * t);
}

}  // namespace qe
