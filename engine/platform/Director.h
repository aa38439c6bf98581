#pragma once
// Drives the one running scene: the frame loop, its clocks and the engine's per-frame services.

#include <csignal>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace qe {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Window;

class Director {
public:
    enum class Clock { Real, Simulated };

    static Director& getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }

    // The window and renderer, once the application has opened them (null before).
    Window* getWindow() const { return window_; }
    Renderer* getRenderer() const;
    void setWindow(Window* window) { window_ = window; }

    // --- scenes ---
    void runWithScene(Scene* scene);
    // The new scene runs from the next frame; the old one leaves the stage then.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }

    // --- window geometry (points) ---
    Size getWinSize() const;
    // The part of the window not covered by notches or rounded corners.
    Rect getSafeAreaRect() const;
    void setSafeAreaRect(const Rect& rect) {
        safeArea_ = rect;
        hasSafeArea_ = true;
    }
    void clearSafeAreaRect() { hasSafeArea_ = false; }

    // --- clocks and the loop ---
    void setClock(Clock clock) { clock_ = clock; }
    Clock getClock() const { return clock_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    // Runs one frame: events, touches, timers and actions, pollers, queued calls, draw, pool.
    // In simulated mode dt is always the animation interval.
    void mainLoop(float realDt);
    // Simulated frames, as many as fit in seconds of game time.
    void advance(float seconds);
    unsigned long long getTotalFrames() const { return totalFrames_; }
    double getGameTime() const { return gameTime_; }
    float getDeltaTime() const { return deltaTime_; }

    // Stopping halts the loop (going to the background); starting restarts it.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the application loop to finish.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_ || (endRequest_ && *endRequest_ != 0); }
    // The loop also finishes once *flag is non-zero: a flag a signal handler may set, since it is
    // only ever read here (before every frame, and while in the background). Null: none.
    void setEndRequest(const volatile std::sig_atomic_t* flag) { endRequest_ = flag; }

    // Called once a frame after actions, in the order added (the HTTP client, for one).
    void addFramePoller(std::function<void()> poller);
    // Thread-safe: runs fn on the frame thread after the pollers of the next frame.
    void runOnFrameThread(std::function<void()> fn);

    // Draws the running scene into the window now.
    void drawScene();
    // Simulated runs may skip drawing frames nobody looks at; drawScene still draws on demand.
    void setDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
    // The platform's event pump, run first in every frame (set by the application).
    void setEventPump(std::function<void()> pump) { eventPump_ = std::move(pump); }
    // Tears down the running scene, every listener and every pending call (between tests).
    void reset();

private:
    Director();
    void swapPendingScene();
    void drainFrameThreadQueue();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    Window* window_ = nullptr;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    Clock clock_ = Clock::Real;
    float animationInterval_ = 1.0f / 60.0f;
    float deltaTime_ = 0;
    double gameTime_ = 0;
    unsigned long long totalFrames_ = 0;
    bool animating_ = true;
    bool ended_ = false;
    const volatile std::sig_atomic_t* endRequest_ = nullptr;
    Rect safeArea_;
    bool hasSafeArea_ = false;
    bool drawEveryFrame_ = true;
    std::function<void()> eventPump_;
    // The window size used before (or without) a window, e.g. in logic-only tests.
    Size defaultSize_{1024, 680};
    std::vector<std::function<void()>> pollers_;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> frameThreadQueue_;
};

}  // namespace qe
