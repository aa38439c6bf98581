#pragma once
// Opens the window, turns platform events into touches, keys and life-cycle calls, and runs frames.

#include <memory>

#include "engine/platform/AppDelegate.h"
#include "engine/platform/Director.h"
#include "engine/platform/Window.h"

union SDL_Event;

namespace qe {

class Application {
public:
    Application(AppDelegate& delegate, WindowConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the window and launches the delegate; false if either fails.
    bool launch();
    // Runs frames until the director ends (or maxFrames frames, if above 0). Returns 0 on a
    // normal end. Real clock: sleeps to the frame interval; simulated: runs flat out.
    int run(unsigned long long maxFrames = 0);
    // Tears down the scene and the window (also done by the destructor).
    void shutdown();

    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

    Window* getWindow() const { return window_.get(); }
    const WindowConfig& getConfig() const { return config_; }

    // Handles one platform event (exposed for tests of the input mapping).
    void handleEvent(const SDL_Event& event);
    // Pumps every pending platform event.
    void pumpEvents();

private:
    Vec2 toWorld(int x, int y) const;

    AppDelegate& delegate_;
    WindowConfig config_;
    std::unique_ptr<Window> window_;
    bool background_ = false;
    bool mouseDown_ = false;
};

}  // namespace qe
