#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace qe {

bool RotateBy::init(float duration, float degrees) {
    setDuration(duration);
    degrees_ = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    // Turns made by others since the last update go into start_: if a 90 degree turn from 0 has
    // reached 45 and the node is found at 55, it ends at 100.
    start_ += target_->getRotation() - previous_;
    previous_ = start_ + degrees_ * t;
    target_->setRotation(previous_);
}

}  // namespace qe
