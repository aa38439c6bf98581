/*
 * Shapes progress by one minus a cosine over a quarter turn: 0.5 gives about 0.29.
 */
#include "engine/actions/EaseSineIn.h"

#include <cmath>
#include <numbers>

namespace qe {

float EaseSineIn::ease(float t) const {
    return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
}

}  // namespace qe
