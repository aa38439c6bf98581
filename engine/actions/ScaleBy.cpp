/*
 * Keeps the factors apart from ScaleTo's end scale, which each start overwrites.
 */
#include "engine/actions/ScaleBy.h"

namespace qe {

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return ScaleTo::init(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Must run first: it reads the start scale used below.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

}  // namespace qe
