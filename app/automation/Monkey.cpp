#include "app/automation/Monkey.h"

#include <algorithm>
#include <limits>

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

std::string frames(long long count) {
    return "wait " + ScriptText::formatFrames(count) + "\n";
}

}  // namespace

Monkey::Monkey(unsigned seed, qe::Size window)
    : random_(seed),
      width_(std::max(1, static_cast<int>(window.width))),
      height_(std::max(1, static_cast<int>(window.height))) {}

std::uint32_t Monkey::below(std::uint32_t bound) {
    return static_cast<std::uint32_t>(random_() % bound);
}

std::string Monkey::point() {
    return std::to_string(below(static_cast<std::uint32_t>(width_))) + " " +
           std::to_string(below(static_cast<std::uint32_t>(height_)));
}

std::string Monkey::action() {
    const std::uint32_t roll = below(100);
    std::string lines;
    if (roll < 55) {
        lines = "tapat " + point() + "\n";
    } else if (roll < 80) {
        lines = "down " + point() + "\n";
        const std::uint32_t steps = 2 + below(30);
        for (std::uint32_t i = 0; i < steps; ++i) lines += frames(1) + "move " + point() + "\n";
        lines += frames(1) + "up " + point() + "\n";
    } else if (roll < 90) {
        lines = "back\n";
    } else {
        lines = "background\n" + frames(1 + below(30)) + "foreground\n";
    }
    // Between actions, up to two seconds: enough for scene changes to start and finish.
    return lines + frames(1 + below(120));
}

std::string Monkey::script(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "# action " + std::to_string(i + 1) + "\n" + action();
    return text;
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
