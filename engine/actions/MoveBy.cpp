#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace qe {

bool MoveBy::init(float duration, const Vec2& delta) {
    setDuration(duration);
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Say a move by 100 from 0 has written 50 and something else pushes the node to 60: start_
    // becomes 10, and the move ends at 110.
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

}  // namespace qe
