#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace qe {

float EaseInOut::ease(float t) const {
    t *= 2;
    // Both halves meet at 0.5; at rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1 - 0.5f * std::pow(2 - t, rate_);
}

}  // namespace qe
