/*
 * Hooks the Director's event pump to split a run into spans, one for each view that appears. A
 * frame's cost is known only when the next one starts, so each call books the time since the last
 * call to the frame just ended. That frame either built a new view, which opens a span, or belongs
 * to the span already open. Call close after the last frame, before reading the spans.
 */
#include "bench/table/FrameLog.h"

#include "bench/support/ProcessMemory.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/state/DataManager.h"
#include "tests/support/FinishFrame.h"

namespace qe::bench {

FrameLog::FrameLog(Application& app, bool finishFrames) : app_(app), finishFrames_(finishFrames) {
    Director::getInstance().setEventPump([this] {
        onFrameStart();
        app_.pumpEvents();
    });
}

FrameLog::~FrameLog() {
    Director::getInstance().setEventPump([this] { app_.pumpEvents(); });
}

std::string FrameLog::sceneName(int scene) {
    switch (scene) {
        case SCENE_LOGO:
            return "1 logo";
        case SCENE_HOME:
            return "2 home";
        case SCENE_SELECT:
            return "3 role selection";
        case SCENE_MAP:
            // The role is read when the span opens, so one map scene yields two names.
            return DataManager::getInstance()->getSelectRole() == 1 ? "4 map (boy)"
                                                                    : "4 map (girl)";
        case SCENE_KAFEI:
            return "5 café";
        case SCENE_MAKEUP:
            return "6 make-up";
        case SCENE_NV_DRESSUP:
            return "7 girl's dress-up";
        case SCENE_MUMA:
            return "8 carousel";
        case SCENE_MOTIANLUN:
            return "9 Ferris wheel";
        case SCENE_NAN_DRESSUP:
            return "10 boy's dress-up";
        case SCENE_TROPHY:
            return "12 trophy room";
        default:
            return std::to_string(scene);
    }
}

void FrameLog::onFrameStart() {
    Director& director = Director::getInstance();
    // Finishes the previous frame's drawing before the clocks are read, so its cost lands on that
    // frame.
    if (finishFrames_ && director.getRenderer()) test::finishFrame(*director.getRenderer());
    const double cpu = threadCpuMs();
    const WallClock::time_point wall = WallClock::now();
    Node* view = MainLayer::getInstance()->getUINode();
    if (started_) {
        const double frameCpu = cpu - lastCpuMs_;
        const double frameWall =
            std::chrono::duration<double, std::milli>(wall - lastWall_).count();
        if (!view) {
            // The old scene cleared and the new one not built yet: the loading cover's frames.
            // The peak starts again, so the next scene's begins at its build.
            endSpan();
            resetPeakResident();
        } else if (view != view_.get()) {
            // The view changed during the frame just ended, so its time is the build's and stays
            // out of frameCpuMs. If the view appears in frame 10, frame 11's start records frame
            // 10 as the build.
            endSpan();
            Span span;
            span.scene = sceneName(ScreenManager::getInstance()->getCurrentScene());
            span.buildWallMs = frameWall;
            span.buildCpuMs = frameCpu;
            spans_.push_back(std::move(span));
            spanOpen_ = true;
        } else if (spanOpen_) {
            spans_.back().frameCpuMs.push_back(frameCpu);
            spans_.back().frameContext.push_back(frameContext_);
        }
    }
    started_ = true;
    // Remembers the latest command by index, for use when this frame is booked at the next call;
    // contexts_ must hold at least one entry.
    frameContext_ = contexts_.size() - 1;
    view_ = view;
    // Taken last, so that the measuring itself counts against no frame.
    lastCpuMs_ = threadCpuMs();
    lastWall_ = WallClock::now();
}

void FrameLog::setContext(const std::string& context) {
    if (context != contexts_.back()) contexts_.push_back(context);
}

void FrameLog::endSpan() {
    // Cover frames call this repeatedly; only the first reads the peak, before it is reset.
    if (!spanOpen_) return;
    spans_.back().peakMb = peakResidentMb();
    spanOpen_ = false;
}

void FrameLog::close() {
    // Books the last frame, which no later frame start would do.
    onFrameStart();
    endSpan();
    // The time until the next play then counts as no frame. The spans stay, and later ones are
    // added after them.
    started_ = false;
}

}  // namespace qe::bench
