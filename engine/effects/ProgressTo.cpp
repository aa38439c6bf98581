/*
 * Animates a progress bar from its current percentage to end_. The starting value is read in
 * startWithTarget, not init, so the move begins from what the bar shows then. On another kind of
 * node bar_ is null and update does nothing.
 */
#include "engine/effects/ProgressTo.h"

#include "engine/base/Log.h"
#include "engine/effects/ProgressBar.h"

namespace qe {

bool ProgressTo::init(float duration, float percent) {
    setDuration(duration);
    end_ = percent;
    return true;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    bar_ = dynamic_cast<ProgressBar*>(target);
    if (!bar_) {
        logWarning("a progress action runs only on a progress bar; \"" + target->getName() +
                   "\" is a " + target->getTypeName());
        return;
    }
    start_ = bar_->getPercentage();
}

void ProgressTo::update(float t) {
    if (bar_) bar_->setPercentage(lerp(start_, end_, t));
}

void ProgressTo::stop() {
    bar_ = nullptr;
    ActionInterval::stop();
}

}  // namespace qe
