/*
 * Renders a fresh frame before reading pixels back, so the saved picture shows the scene's present
 * state.
 */
#include "app/automation/Screenshot.h"

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace quillora {

bool Screenshot::save(const std::string& path) {
    qe::Director& director = qe::Director::getInstance();
    director.drawScene();
    qe::Renderer* renderer = director.getRenderer();
    qe::Image* image = renderer ? renderer->readPixels() : nullptr;
    // A missing renderer and a read that returns null both leave image null, so one branch reports
    // them along with a failed save.
    if (!image || !image->saveToPNG(path)) {
        qe::logError("could not write the screenshot \"" + path + "\"");
        return false;
    }
    qe::logInfo("screenshot written to " + path);
    return true;
}

}  // namespace quillora
