/*
 * Shapes progress by a shrinking power of two: 0.1 gives 0.5, 0.2 gives 0.75.
 */
#include "engine/actions/EaseExponentialOut.h"

#include <cmath>

namespace qe {

float EaseExponentialOut::ease(float t) const {
    return 1 - std::exp2(-10 * t);
}

}  // namespace qe
