#include "app/DesktopApp.h"

#include "app/DemoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/platform/Window.h"

namespace quillora {

void DesktopApp::initSurfaceAttributes(qe::SurfaceAttributes& attributes) {
    attributes = qe::SurfaceAttributes{};  // RGBA8, depth 24, stencil 8, no multisampling
}

bool DesktopApp::applicationDidFinishLaunching() {
    qe::Director& director = qe::Director::getInstance();
    director.setAnimationInterval(1.0f / 60.0f);
    if (qe::Window* window = director.getWindow()) window->setTitle("Quillora");
    DemoScene* scene = DemoScene::create();
    if (!scene) return false;
    director.runWithScene(scene);
    return true;
}

void DesktopApp::applicationDidEnterBackground() { qe::AudioEngine::getInstance().pauseAll(); }

void DesktopApp::applicationWillEnterForeground() { qe::AudioEngine::getInstance().resumeAll(); }

}  // namespace quillora
