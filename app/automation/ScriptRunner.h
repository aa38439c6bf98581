#pragma once
// Plays an automation script against the running game in simulated time and checks its
// expectations.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/Monkey.h"
#include "app/automation/NodePath.h"
#include "app/automation/ScriptCommand.h"
#include "app/automation/ScriptError.h"
#include "engine/base/Geometry.h"

namespace qe {
class Application;
class Node;
class SilentAudioEngine;
}  // namespace qe

namespace quillora {

// Time passes only where a command says so: `wait`, and the frames a gesture takes (a tap is
// down, one frame, up, one frame). Nothing here reads the wall clock unless the frames are
// paced, so the same script on the same seed plays the same frames.
class ScriptRunner {
public:
    // What the runner cannot find by itself.
    struct Environment {
        // For `background` and `foreground`; without it those lines fail.
        qe::Application* app = nullptr;
        // How often the host received a call, by the host method's name; without it
        // `expect host` fails.
        std::function<int(const std::string& method)> hostCallCount;
        // The silent engine's record, for `expect sound`; without it that check fails.
        const qe::SilentAudioEngine* audio = nullptr;
        // Closes the host's own rewarded video, as a host does before it reports the close;
        // called before a scripted `host rewardVideoClose` or `rewardVideoCloseComplete`.
        std::function<void()> closeRewardVideo = nullptr;
        // Starts the game again once it has ended itself (its exit prompt's quit), as a player
        // reopening it; false when it does not start. The monkey plays on through it; without
        // it, the monkey's line fails where the game ended. Any other line after the end fails.
        std::function<bool()> relaunch = nullptr;
        // Every frame also takes its interval of real time, for replies from outside (a
        // promotion service) to arrive at the frames they would in play: from the first line
        // on, as `pace on` asks from its line until a `pace off`.
        bool paced = false;
        // The seed the game was given; the monkey starts from it until a `seed` line.
        unsigned seed = 0;
        // How a paced frame waits for the clock to reach its end; without it the thread sleeps
        // until then.
        std::function<void(std::chrono::steady_clock::time_point end)> sleepUntil = nullptr;
    };

    // The finger of the gestures, and of raw touches that name none: the mouse's in a window.
    static constexpr int kFingerId = 0;
    // How long each stroke of a scrub takes, and how far it reaches to either side of the
    // target's centre, as a part of the target's on-screen width.
    static constexpr double kScrubStrokeSeconds = 0.25;
    static constexpr float kScrubReach = 0.4f;
    // `close popups` waits this long after each tap for the popup's closing animation, and
    // gives up when as many taps have not cleared the screen.
    static constexpr double kPopupCloseSeconds = 1.0;
    static constexpr int kMaxPopupCloseTaps = 8;

    // Sounds count from here on for `expect sound`.
    explicit ScriptRunner(Environment environment);

    // Runs the commands in order and stops at the first that fails.
    std::optional<ScriptError> run(const std::vector<ScriptCommand>& commands);
    // Parses, then runs; a line that does not parse fails before anything runs.
    std::optional<ScriptError> runText(const std::string& script);
    std::optional<ScriptError> runFile(const std::string& path);

    // Plays game frames one by one; false when the game has ended.
    bool advanceFrames(long long frames);
    // Frames in a number of seconds of game time, rounded to the nearest.
    static long long framesIn(double seconds);

private:
    // "" when the command held, otherwise why not; a game that has ended itself fails it,
    // unless restart may start the game again and does.
    std::string play(const ScriptCommand& command, bool restart);
    std::string execute(const ScriptCommand& command);
    // count of the monkey's actions, each played as it is made.
    std::string playMonkey(long long count);
    // Taps the close button of the front-most popup that a scene switch leaves standing, until
    // none is left.
    std::string closePopups();
    std::string expectNode(const ScriptCommand& command);
    std::string expectPref(const ScriptCommand& command) const;
    std::string expectHost(const ScriptCommand& command) const;
    std::string expectSound(const ScriptCommand& command) const;
    std::string lifecycle(bool background);
    // The environment's relaunch, if it has one.
    bool relaunch();
    std::string deliverHostEvent(const std::string& event);

    qe::Node* rootOf(NodePath::Root root) const;
    // The node, or null with the reason in error.
    qe::Node* find(const NodePath& path, std::string& error) const;
    // "" when the point lies in the window.
    std::string checkInWindow(qe::Vec2 point) const;
    // The finger down at the first point, through each next one over its own number of frames,
    // up at the last.
    std::string stroke(const std::vector<qe::Vec2>& points, const std::vector<long long>& frames);
    // Where the finger must be for the dragged node's work point to lie on point.
    qe::Vec2 fingerFor(qe::Node* dragged, qe::Vec2 fraction, qe::Vec2 point) const;

    Environment environment_;
    // Whether each frame also takes its interval of real time: the environment's choice until a
    // `pace` line.
    bool paced_ = false;
    std::size_t firstSound_ = 0;
    unsigned monkeySeed_ = 0;
    // Made at the first `monkey` line after the seed was set, then carried on by later ones.
    std::optional<Monkey> monkey_;
};

}  // namespace quillora
