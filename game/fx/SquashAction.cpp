#include "game/fx/SquashAction.h"

#include "engine/actions/ScaleTo.h"
#include "engine/scene/Node.h"

bool SquashAction::init(float sx, float sy) {
    sx_ = sx;
    sy_ = sy;
    return qe::Sequence::init({qe::ScaleTo::create(0.1f, 1.1f * sx, 0.7f * sy),
                               qe::ScaleTo::create(0.1f, 0.9f * sx, 1.1f * sy),
                               qe::ScaleTo::create(0.1f, sx, sy)});
}

void SquashAction::stop() {
    // Also called after the last step, when the node is at (sx, sy) already.
    if (qe::Node* node = getTarget()) node->setScale(sx_, sy_);
    qe::Sequence::stop();
}
