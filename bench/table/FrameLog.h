#pragma once
// Every frame the director plays, measured from the start of the next one: the last frame's
// drawing finished first (when asked) by reading a pixel back, then its frame-thread CPU and wall
// time taken and put to the scene on screen. A span is one scene's stay: it starts with the frame
// that built the scene's view into the main layer and ends when the view leaves it.

#include <string>
#include <vector>

#include "bench/support/Measure.h"
#include "engine/base/WeakRef.h"

namespace qe {
class Application;
class Node;
}  // namespace qe

namespace qe::bench {

class FrameLog {
public:
    struct Span {
        std::string scene;    // "5 café", "4 map (boy)", …
        std::string context;  // what was playing when the scene was built
        double buildWallMs = 0;
        double buildCpuMs = 0;
        // Frame-thread CPU of each frame after the build, in order.
        std::vector<double> frameCpuMs;
        // The process's peak resident memory from the frame that built the scene to its end.
        double peakMb = 0;
    };

    // Takes over the application's event pump (and gives it back when destroyed).
    FrameLog(Application& app, bool finishFrames);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // Spans built from now on are marked as built during this.
    void setContext(std::string context) { context_ = std::move(context); }
    // Takes the last frame played and ends the open span.
    void close();
    const std::vector<Span>& spans() const { return spans_; }

    // "5 café" for the scene showing now.
    static std::string sceneName(int scene);

private:
    void onFrameStart();
    void endSpan();

    Application& app_;
    bool finishFrames_;
    bool started_ = false;
    double lastCpuMs_ = 0;
    WallClock::time_point lastWall_;
    // The view on screen at the last frame's start: weak, since a view built in the place of a
    // freed one may have its address.
    WeakRef<Node> view_;
    bool spanOpen_ = false;
    std::string context_;
    std::vector<Span> spans_;
};

}  // namespace qe::bench
