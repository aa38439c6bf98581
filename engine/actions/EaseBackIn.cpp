/*
 * Shapes progress with a cubic that dips below zero early on yet still maps 0 to 0 and 1 to 1.
 */
#include "engine/actions/EaseBackIn.h"

namespace qe {

float EaseBackIn::ease(float t) const {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

}  // namespace qe
