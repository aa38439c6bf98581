/*
 * Takes the node's colour as the action starts and, on each update, blends red, green and blue
 * separately towards the end colour.
 */
#include "engine/actions/TintTo.h"

#include "engine/scene/Node.h"

namespace qe {

bool TintTo::init(float duration, const Color3B& color) {
    setDuration(duration);
    end_ = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({lerpChannel(start_.r, end_.r, t), lerpChannel(start_.g, end_.g, t),
                       lerpChannel(start_.b, end_.b, t)});
}

}  // namespace qe
