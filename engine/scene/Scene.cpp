/*
 * Gives a scene the director's window size when it is initialised.
 */
#include "engine/scene/Scene.h"

#include "engine/platform/Director.h"

namespace qe {

bool Scene::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

}  // namespace qe
