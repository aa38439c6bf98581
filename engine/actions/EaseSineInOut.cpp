/*
 * Shapes progress by a cosine over half a turn, scaled into 0 to 1: 0.25 gives about 0.15.
 */
#include "engine/actions/EaseSineInOut.h"

#include <cmath>
#include <numbers>

namespace qe {

float EaseSineInOut::ease(float t) const {
    return 0.5f * (1 - std::cos(t * std::numbers::pi_v<float>));
}

}  // namespace qe
