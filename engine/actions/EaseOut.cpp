/*
 * Shapes progress by a root, undoing EaseIn of the same rate: at rate 2, 0.25 gives 0.5.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace qe {

float EaseOut::ease(float t) const {
    return std::pow(t, 1 / rate_);
}

}  // namespace qe
