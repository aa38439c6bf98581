#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace qe {

bool MoveTo::init(float duration, const Vec2& position) {
    setDuration(duration);
    end_ = position;
    return true;
}

// The start point is taken here, not in init, so the path begins wherever the node is when the
// action starts; update then overwrites any other move.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

}  // namespace qe
