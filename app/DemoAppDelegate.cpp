/*
 * Sets the frame interval to a sixtieth of a second, titles the window if there is one and runs
 * the demo scene, returning false when that scene cannot be made.
 */
#include "app/DemoAppDelegate.h"

#include "app/DemoScene.h"
#include "engine/platform/Director.h"
#include "engine/platform/Window.h"

namespace quillora {

bool DemoAppDelegate::applicationDidFinishLaunching() {
    qe::Director& director = qe::Director::getInstance();
    director.setAnimationInterval(1.0f / 60.0f);
    if (qe::Window* window = director.getWindow()) window->setTitle("Quillora engine demo");
    DemoScene* scene = DemoScene::create();
    if (!scene) return false;
    director.runWithScene(scene);
    return true;
}

}  // namespace quillora
