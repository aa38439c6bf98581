/*
 * Gives a layer the director's window size when it is initialised.
 */
#include "engine/scene/Layer.h"

#include "engine/platform/Director.h"

namespace qe {

bool Layer::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

}  // namespace qe
