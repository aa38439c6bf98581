/*
 * Shapes progress by a sine over a quarter turn: 0.5 gives about 0.71.
 */
#include "engine/actions/EaseSineOut.h"

#include <cmath>
#include <numbers>

namespace qe {

float EaseSineOut::ease(float t) const {
    return std::sin(t * std::numbers::pi_v<float> / 2);
}

}  // namespace qe
