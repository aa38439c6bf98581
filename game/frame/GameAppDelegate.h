#pragma once
// The engine's application delegate for the game: the surface it asks for, launch, and the loop
// stopping in the background.

#include <memory>

#include "engine/platform/AppDelegate.h"
#include "game/frame/GameMain.h"

class GameAppDelegate : public qe::AppDelegate {
public:
    void initSurfaceAttributes(qe::SurfaceAttributes& attributes) override;
    bool applicationDidFinishLaunching() override;
    // Only the frame loop stops; music and effects are left as they are.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::unique_ptr<GameMain> gameMain_;
};
