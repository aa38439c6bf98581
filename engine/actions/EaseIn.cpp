/*
 * Shapes progress by a power: at rate 2, halfway in time is a quarter of the way.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace qe {

float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

}  // namespace qe
