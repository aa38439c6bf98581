/*
 * Runs the engine's frames and swaps scenes between them. A frame pumps events, advances timers
 * and actions by one shared dt, runs pollers and queued calls, draws, then drains the autorelease
 * pool. A replacement scene waits in nextScene_ until swapPendingScene, so replaceScene never
 * tears a scene down in the middle of an update. Other threads hand work over through
 * runOnFrameThread, whose queue is the one thing here under a lock.
 */
#include "engine/platform/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace qe {

namespace {
// A frame longer than this (a debugger stop, a stall) counts as this much game time.
constexpr float kMaxRealDt = 0.25f;
}  // namespace

Director& Director::getInstance() {
    // Never destroyed: nodes released during static teardown must still find it.
    static Director* instance = new Director();
    return *instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Renderer* Director::getRenderer() const {
    return window_ ? &window_->getRenderer() : nullptr;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    runningScene_ = scene;
    scene->onEnter();
}

// Calling again before the swap overwrites nextScene_, so the earlier scene never enters. This and
// runWithScene hand over to each other on opposite tests of runningScene_, so they cannot loop.
void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    nextScene_ = scene;
}

void Director::swapPendingScene() {
    if (!nextScene_) return;
    RefPtr<Scene> old = runningScene_;
    runningScene_ = nextScene_;
    // Cleared before the callbacks run, so a replaceScene made from onExit or onEnter stays
    // pending for the next swap.
    nextScene_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    runningScene_->onEnter();
}

Size Director::getWinSize() const {
    return window_ ? window_->getSizeInPoints() : defaultSize_;
}

Rect Director::getSafeAreaRect() const {
    if (hasSafeArea_) return safeArea_;
    return {{0, 0}, getWinSize()};
}

void Director::mainLoop(float realDt) {
    swapPendingScene();
    if (eventPump_) eventPump_();
    // The pump has already run, so an event can still restart a stopped loop.
    if (!animating_) return;
    // A real 2 s stall counts as 0.25 s and a negative step as 0; simulated time ignores realDt.
    float dt =
        clock_ == Clock::Simulated ? animationInterval_ : std::clamp(realDt, 0.0f, kMaxRealDt);
    deltaTime_ = dt;
    scheduler_->update(dt);
    actionManager_->update(dt);
    for (std::size_t i = 0; i < pollers_.size(); ++i) pollers_[i]();
    drainFrameThreadQueue();
    // A scene requested during this frame's updates enters here and is drawn in this same frame.
    swapPendingScene();
    if (drawEveryFrame_) drawScene();
    AutoreleasePool::getInstance().drain();
    ++totalFrames_;
    gameTime_ += dt;
}

void Director::advance(float seconds) {
    // Count whole frames; a remainder under a thousandth of a frame is float noise, not a frame.
    int frames = static_cast<int>(seconds / animationInterval_ + 0.001f);
    // At 1/60 s a frame, 0.04 s gives 2.4 and runs 2 frames; the rest is not carried into the next
    // call.
    for (int i = 0; i < frames && !isEnded(); ++i) mainLoop(animationInterval_);
}

void Director::addFramePoller(std::function<void()> poller) {
    pollers_.push_back(std::move(poller));
}

void Director::runOnFrameThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    frameThreadQueue_.push_back(std::move(fn));
}

void Director::drainFrameThreadQueue() {
    std::vector<std::function<void()>> queue;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue.swap(frameThreadQueue_);
    }
    // Run outside the lock, so fn may call runOnFrameThread itself; what it adds waits for the
    // next drain.
    for (auto& fn : queue) fn();
}

void Director::drawScene() {
    Renderer* renderer = getRenderer();
    if (!renderer) return;
    renderer->setWindowView(getWinSize(), window_->getPixelScale());
    renderer->clear({0, 0, 0, 255});
    if (runningScene_) runningScene_->visit(*renderer, AffineTransform{});
    renderer->present();
}

void Director::reset() {
    // Touches are cancelled first, before the scene exits and the listeners are removed.
    eventDispatcher_->cancelAllTouches();
    if (nextScene_) nextScene_.reset();
    if (runningScene_) {
        RefPtr<Scene> old = std::move(runningScene_);
        old->onExit();
        old->cleanup();
    }
    // Fixed-priority listeners belong to no node, so the scene's teardown may have left some.
    eventDispatcher_->removeAllListeners();
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        frameThreadQueue_.clear();
    }
    AutoreleasePool::getInstance().drain();
    ended_ = false;
    animating_ = true;
}

}  // namespace qe
