#pragma once
// Hands every life-cycle call on to the game's delegate, telling an observer of the trips to the
// background.

#include <functional>

#include "engine/platform/AppDelegate.h"

namespace quillora {

class ObservedAppDelegate : public qe::AppDelegate {
public:
    // Called with true before the delegate hears of the background, with false after it hears
    // of the foreground.
    using Observer = std::function<void(bool background)>;

    ObservedAppDelegate(qe::AppDelegate& delegate, Observer observer);

    void initSurfaceAttributes(qe::SurfaceAttributes& attributes) override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    qe::AppDelegate& delegate_;
    Observer observer_;
};

}  // namespace quillora
