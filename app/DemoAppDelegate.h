#pragma once
// The desktop host of the engine: opens the window (or runs headless) and starts the first scene.

#include "app/CommandLine.h"
#include "engine/platform/AppDelegate.h"

namespace quillora {

class DesktopApp : public qe::AppDelegate {
public:
    explicit DesktopApp(const Options& options) : options_(options) {}
    void initSurfaceAttributes(qe::SurfaceAttributes& attributes) override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    Options options_;
};

}  // namespace quillora
