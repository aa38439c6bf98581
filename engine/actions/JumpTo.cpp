/*
 * Reuses JumpBy's start position and hop arc but interpolates to a fixed end, so moves made by
 * others meanwhile are overwritten.
 */
#include "engine/actions/JumpTo.h"

#include "engine/scene/Node.h"

namespace qe {

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    end_ = position;
    return JumpBy::init(duration, Vec2{}, height, jumps);
}

void JumpTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t) + Vec2{0, hopHeight(t)});
}

}  // namespace qe
