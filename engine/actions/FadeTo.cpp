#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

namespace qe {

bool FadeTo::init(float duration, uint8_t opacity) {
    setDuration(duration);
    end_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start rather than in init, so a fade placed late in a sequence begins from the
    // opacity the node has by then.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpChannel(start_, end_, t));
}

}  // namespace qe
