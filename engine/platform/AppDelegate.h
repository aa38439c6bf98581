#pragma once
// What an application built on the engine does at launch and around the background.

#include "engine/platform/Window.h"

namespace qe {

class AppDelegate {
public:
    virtual ~AppDelegate() = default;
    // Before the window opens: the rendering-surface attributes to ask for.
    virtual void initSurfaceAttributes(SurfaceAttributes& /*attributes*/) {}
    // The window and renderer are up; build and run the first scene. False ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace qe
