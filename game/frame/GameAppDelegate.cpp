/*
 * Sets the surface format, builds the game on launch and then opens the logo scene, and stops and
 * restarts the frame loop as the application leaves and returns.
 */
#include "game/frame/GameAppDelegate.h"

#include "engine/platform/Director.h"
#include "game/frame/ScreenManager.h"

void GameAppDelegate::initSurfaceAttributes(qe::SurfaceAttributes& attributes) {
    // Clears the fields not set below.
    attributes = {};
    attributes.redBits = attributes.greenBits = attributes.blueBits = attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    attributes.multisampleBuffers = attributes.multisampleSamples = 0;
}

bool GameAppDelegate::applicationDidFinishLaunching() {
    qe::Director& director = qe::Director::getInstance();
    if (qe::Window* window = director.getWindow()) window->setTitle("Quillora");
    director.setAnimationInterval(1.0f / 60.0f);
    // onRun puts the layers into the scene, so it comes before the first changeScene. The delegate
    // owns the object for as long as it lives itself.
    gameMain_ = std::make_unique<GameMain>();
    gameMain_->onRun();
    ScreenManager::getInstance()->changeScene(SCENE_LOGO, false);
    return true;
}

void GameAppDelegate::applicationDidEnterBackground() {
    qe::Director::getInstance().stopAnimation();
}

void GameAppDelegate::applicationWillEnterForeground() {
    qe::Director::getInstance().startAnimation();
}
