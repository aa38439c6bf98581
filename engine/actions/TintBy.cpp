/*
 * Leaves the fading to TintTo and supplies its end colour at the start.
 */
#include "engine/actions/TintBy.h"

#include <algorithm>

namespace qe {

namespace {
uint8_t shifted(uint8_t channel, int delta) {
    // The sum is an int, so 250 + 20 is 270 and clamps to 255 instead of wrapping to 14.
    return static_cast<uint8_t>(std::clamp(channel + delta, 0, 255));
}
}  // namespace

bool TintBy::init(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
    deltaRed_ = deltaRed;
    deltaGreen_ = deltaGreen;
    deltaBlue_ = deltaBlue;
    return TintTo::init(duration, Color3B{});
}

void TintBy::startWithTarget(Node* target) {
    TintTo::startWithTarget(target);
    end_ = {shifted(start_.r, deltaRed_), shifted(start_.g, deltaGreen_),
            shifted(start_.b, deltaBlue_)};
}

}  // namespace qe
