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
        std::string scene;  // "5 café", "4 map (boy)", …
        double buildWallMs = 0;
        double buildCpuMs = 0;
        // Frame-thread CPU of each frame after the build, in order, and what was playing as the
        // frame began (an index into contexts()).
        std::vector<double> frameCpuMs;
        std::vector<std::size_t> frameContext;
        // The process's peak resident memory from the frame that built the scene to its end.
        double peakMb = 0;
    };

    // Takes over the application's event pump (and gives it back when destroyed).
    FrameLog(Application& app, bool finishFrames);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // What plays from the next frame on ("cafe:14 tap @main/xiangfa1").
    void setContext(const std::string& context);
    // Takes the last frame played and ends the open span.
    void close();
    const std::vector<Span>& spans() const { return spans_; }
    const std::string& context(std::size_t index) const { return contexts_[index]; }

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
    std::vector<std::string> contexts_{""};
    std::size_t frameContext_ = 0;  // what played as the last frame began
    std::vector<Span> spans_;
};

}  // namespace qe::bench
