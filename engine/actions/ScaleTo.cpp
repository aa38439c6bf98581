/*
 * Reads the node's scale when the action starts, not when it is created, and interpolates each
 * axis from there to the end scale.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace qe {

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    setDuration(duration);
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

}  // namespace qe
