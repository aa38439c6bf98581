/*
 * Drives a NodeGrid's tile effect over the action's duration: starting opens it with the stored
 * columns and rows, each update passes on the progress, and stopping before the end takes it off.
 */
#include "engine/effects/TiledFadeOutAction.h"

#include "engine/base/Log.h"
#include "engine/effects/NodeGrid.h"

namespace qe {

bool TiledFadeOutAction::init(float duration, int columns, int rows) {
    setDuration(duration);
    columns_ = columns;
    rows_ = rows;
    return true;
}

void TiledFadeOutAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    grid_ = dynamic_cast<NodeGrid*>(target);
    if (!grid_) {
        logWarning("a tiled fade-out runs only on a tile grid node; \"" + target->getName() +
                   "\" is a " + target->getTypeName());
        return;
    }
    grid_->startTiledFade(columns_, rows_);
}

void TiledFadeOutAction::update(float t) {
    // grid_ stays null when the target was of another type, making updates harmless.
    if (grid_) grid_->setTiledFadeProgress(t);
}

void TiledFadeOutAction::stop() {
    if (grid_ && !isDone()) grid_->stopGridEffect();
    grid_ = nullptr;
    ActionInterval::stop();
}

}  // namespace qe
