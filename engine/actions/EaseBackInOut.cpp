#include "engine/actions/EaseBackInOut.h"

namespace qe {

float EaseBackInOut::ease(float t) const {
    // The usual widening of the swing for the half-length curves.
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * t * t * ((s + 1) * t - s);
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

}  // namespace qe
