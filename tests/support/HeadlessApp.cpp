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
    ~Harness() {
        if (app) app->shutdown();
    }
};

Harness& harness() {
    static Harness h;
    if (!h.app) {
        WindowConfig config;
        config.headless = true;
        config.softwareRenderer = true;
        h.app = std::make_unique<Application>(h.delegate, config);
        if (!h.app->launch()) std::abort();
        Director::getInstance().setClock(Director::Clock::Simulated);
    }
    return h;
}

}  // namespace

Application& headlessApp() {
    return *harness().app;
}

Scene* freshScene() {
    headlessApp();
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    return scene;
}

}  // namespace qe::test
