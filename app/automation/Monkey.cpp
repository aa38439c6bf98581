#include "app/automation/Monkey.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "app/automation/ScriptRunner.h"
#include "app/automation/ScriptText.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"

namespace quillora {

namespace {

// The health check's frames, and the priority of its probe: ahead of every listener of the game.
constexpr long long kCheckFrames = 30;
constexpr int kProbePriority = std::numeric_limits<int>::min();

// How many taps and drags in a hundred have a second finger.
constexpr std::uint32_t kSecondFingerPercent = 20;

std::string frames(long long count) {
    return "wait " + ScriptText::formatFrames(count) + "\n";
}

// The second finger's generator: seeded from the same seed, in a stream of its own.
std::mt19937 secondSeed(unsigned seed) {
    std::seed_seq sequence{seed};
    return std::mt19937(sequence);
}

}  // namespace

Monkey::Monkey(unsigned seed, qe::Size window)
    : random_(seed),
      second_(secondSeed(seed)),
      width_(std::max(1, static_cast<int>(window.width))),
      height_(std::max(1, static_cast<int>(window.height))) {}

std::uint32_t Monkey::below(std::uint32_t bound) {
    return static_cast<std::uint32_t>(random_() % bound);
}

std::uint32_t Monkey::secondBelow(std::uint32_t bound) {
    return static_cast<std::uint32_t>(second_() % bound);
}

std::string Monkey::point() {
    // y is drawn before x: the order the monkey has always drawn them in.
    const std::uint32_t y = below(static_cast<std::uint32_t>(height_));
    const std::uint32_t x = below(static_cast<std::uint32_t>(width_));
    return std::to_string(x) + " " + std::to_string(y);
}

std::string Monkey::secondPoint() {
    const std::uint32_t x = secondBelow(static_cast<std::uint32_t>(width_));
    const std::uint32_t y = secondBelow(static_cast<std::uint32_t>(height_));
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(kSecondFinger);
}

std::string Monkey::gesture(const std::vector<std::string>& points, bool tap) {
    // The first finger is down at frame 0, at the next point each frame, and up at frame last.
    const std::uint32_t last = tap ? 1 : static_cast<std::uint32_t>(points.size() - 1);
    const bool second = secondBelow(100) < kSecondFingerPercent;
    if (tap && !second) return "tapat " + points.front() + "\n";
    // A second finger goes down at frame from, after the first one's event there, is at a random
    // point each frame after, and lifts at frame to: on the last frame, before or after the first
    // finger. Without one, both lie past the last frame.
    std::uint32_t from = last + 1, to = last + 1;
    bool liftsLast = false;
    if (second) {
        from = secondBelow(last);
        to = from + 1 + secondBelow(last - from);
        liftsLast = to == last && secondBelow(2) == 1;
    }
    std::string lines;
    std::string at;
    for (std::uint32_t frame = 0; frame <= last; ++frame) {
        if (frame > 0) lines += frames(1);
        if (frame == to && !liftsLast) {
            lines += "up " + at + "\n";
        } else if (frame > from && frame < to) {
            at = secondPoint();
            lines += "move " + at + "\n";
        }
        const std::string& first = tap ? points.front() : points[frame];
        lines += (frame == 0 ? "down " : frame == last ? "up " : "move ") + first + "\n";
        if (frame == from) {
            at = secondPoint();
            lines += "down " + at + "\n";
        }
        if (frame == to && liftsLast) lines += "up " + at + "\n";
    }
    // A tap ends with a frame after the lift, as `tapat` does.
    return tap ? lines + frames(1) : lines;
}

std::string Monkey::nextAction() {
    const std::uint32_t roll = below(100);
    std::string lines;
    if (roll < 55) {
        lines = gesture({point()}, true);
    } else if (roll < 80) {
        std::vector<std::string> points{point()};
        const std::uint32_t steps = 2 + below(30);
        for (std::uint32_t i = 0; i <= steps; ++i) points.push_back(point());
        lines = gesture(points, false);
    } else if (roll < 90) {
        lines = "back\n";
    } else {
        lines = "background\n" + frames(1 + below(30)) + "foreground\n";
    }
    // Between actions, up to two seconds: enough for scene changes to start and finish.
    return lines + frames(1 + below(120));
}

std::string Monkey::checkAlive(ScriptRunner& runner) {
    qe::Director& director = qe::Director::getInstance();
    if (director.isEnded()) return "the game has ended";
    if (!director.isAnimating()) return "the frame loop is stopped";
    const unsigned long long before = director.getTotalFrames();
    if (!runner.advanceFrames(kCheckFrames) || director.getTotalFrames() - before != kCheckFrames) {
        return "frames no longer advance";
    }
    qe::Scene* scene = director.getRunningScene();
    if (!scene) return "no scene is running";
    if (MainLayer::getInstance()->getScene() != scene)
        return "the running scene has lost the main layer";
    if (ScreenManager::getInstance()->getCurrentScene() <= 0) return "no game scene is current";

    int began = 0, ended = 0;
    qe::RefPtr<qe::EventListenerTouchOneByOne> probe = qe::EventListenerTouchOneByOne::create();
    probe->setSwallowTouches(true);
    probe->onTouchBegan = [&began](qe::Touch*, qe::Event*) { return ++began > 0; };
    probe->onTouchEnded = [&ended](qe::Touch*, qe::Event*) { ++ended; };
    qe::EventDispatcher& dispatcher = director.getEventDispatcher();
    dispatcher.addEventListenerWithFixedPriority(probe.get(), kProbePriority);
    const qe::Size win = director.getWinSize();
    const auto error = runner.runText("tapat " + ScriptText::formatNumber(win.width / 2) + " " +
                                      ScriptText::formatNumber(win.height / 2));
    dispatcher.removeEventListener(probe.get());
    if (error) return error->reason;
    if (began != 1 || ended != 1) return "a tap no longer reaches the game";
    return "";
}

}  // namespace quillora
