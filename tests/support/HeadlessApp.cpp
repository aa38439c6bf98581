/*
 * Keeps one application in a function-local static and relaunches it only when a caller asks for
 * the other renderer. A scene request goes through the same path, so the director is reset only
 * once an application is running.
 */
#include "tests/support/HeadlessApp.h"

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"

namespace qe::test {

namespace {

class TestDelegate : public AppDelegate {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

struct Harness {
    TestDelegate delegate;
    std::unique_ptr<Application> app;
    // The destructor body runs before the members are destroyed, so delegate is still alive during
    // shutdown.
    ~Harness() {
        if (app) app->shutdown();
    }
};

Harness& harness(bool softwareRenderer) {
    static Harness h;
    // Repeating the same flag reuses the application; a changed flag destroys it, so references
    // from earlier calls dangle.
    if (h.app && h.app->getConfig().softwareRenderer != softwareRenderer) {
        h.app->shutdown();
        h.app.reset();
    }
    if (!h.app) {
        WindowConfig config;
        config.headless = true;
        config.softwareRenderer = softwareRenderer;
        h.app = std::make_unique<Application>(h.delegate, config);
        if (!h.app->launch()) std::abort();
        Director::getInstance().setClock(Director::Clock::Simulated);
    }
    return h;
}

}  // namespace

Application& headlessApp(bool softwareRenderer) {
    return *harness(softwareRenderer).app;
}

Scene* freshScene(bool softwareRenderer) {
    headlessApp(softwareRenderer);
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    return scene;
}

}  // namespace qe::test
