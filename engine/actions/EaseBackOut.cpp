#include "engine/actions/EaseBackOut.h"

namespace qe {

float EaseBackOut::ease(float t) const {
    // Shifted to run from -1 to 0, so the cubic term ends at zero and the result at exactly 1.
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

}  // namespace qe
