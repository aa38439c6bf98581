/*
 * Plays parsed commands against the running game, one after the other, until one fails. run()
 * passes each to play(), which makes sure the game has not ended, and execute() carries it out;
 * every step answers with an empty string or with the reason it failed, which run() ties to the
 * script line. Touches and keys go through the event dispatcher, and frames are run by
 * advanceFrames(), so a command that does not call it acts between two frames. The monkey's
 * actions are script text as well and take the same way through the parser and play().
 */
#include "app/automation/ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "app/automation/NodeDump.h"
#include "app/automation/Screenshot.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptText.h"
#include "app/automation/StateTable.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/host/SDKManager.h"
#include "game/trophies/TrophyManager.h"

namespace quillora {

namespace {

using Kind = ScriptCommand::Kind;

qe::EventDispatcher& dispatcher() {
    return qe::Director::getInstance().getEventDispatcher();
}

std::string describePoint(qe::Vec2 p) {
    return "(" + ScriptText::formatNumber(p.x) + ", " + ScriptText::formatNumber(p.y) + ")";
}

// A saved value with its type, as a script writes it: "true (bool)", "3 (int)", "\"x\" (text)".
struct TypedValue {
    enum class Type { Bool, Int, Text } type = Type::Text;
    std::string text;

    // Type and text must both match: the int 3 and the text "3" are different values.
    bool operator==(const TypedValue&) const = default;
    std::string describe() const {
        switch (type) {
            case Type::Bool:
                return text + " (bool)";
            case Type::Int:
                return text + " (int)";
            case Type::Text:
                break;
        }
        return ScriptText::quote(text) + " (text)";
    }
};

// Guesses the type from how the value was written. Unquoted true and false are bools, and a whole
// number that fits an int is an int; anything else is text, so 4000000000 is looked for as text. A
// value in quotes is text whatever it says.
TypedValue expectedPref(const ScriptCommand& command) {
    if (!command.valueIsText) {
        if (command.value == "true" || command.value == "false")
            return {TypedValue::Type::Bool, command.value};
        const auto number = ScriptText::parseInteger(command.value);
        if (number && *number >= std::numeric_limits<int>::min() &&
            *number <= std::numeric_limits<int>::max()) {
            // Written anew from the number, so that it has the same form as the text savedPref()
            // makes from a saved int.
            return {TypedValue::Type::Int, std::to_string(*number)};
        }
    }
    return {TypedValue::Type::Text, command.value};
}

// The store answers a getter of another type with the default it is given, so a getter that gives
// the same answer for two different defaults has found a value of its own type.
std::optional<TypedValue> savedPref(const std::string& key) {
    const qe::Preferences& store = qe::Preferences::getInstance();
    if (!store.has(key)) return std::nullopt;
    // For a saved int 3 the bool getters answer false and true, so this test fails; the int
    // getters below then both answer 3, which settles the type.
    if (store.getBool(key, false) == store.getBool(key, true)) {
        return TypedValue{TypedValue::Type::Bool, store.getBool(key, false) ? "true" : "false"};
    }
    if (store.getInt(key, 0) == store.getInt(key, 1)) {
        return TypedValue{TypedValue::Type::Int, std::to_string(store.getInt(key, 0))};
    }
    return TypedValue{TypedValue::Type::Text, store.getString(key, "")};
}

// What stays over the screens through a scene switch, by the button that closes it: the desktop
// host's placeholder video and advertisement, the promotion kit's app wall and exit prompt.
constexpr const char* kPopupCloseButtons[] = {
    "desktop_reward_video/close",
    "desktop_interstitial/close",
    "[kvad/kvad_hengping/kvad_app_fanhui.csb]/fanhui",
    "[kvad/kvad_hengping/kvad_tuichu.csb]/tuichu/close",
};

// The nodes below node in the order they are drawn: children by z-order (ties in the order they
// came), those below zero before their parent.
void appendDrawOrder(qe::Node* node, std::vector<qe::Node*>& order) {
    // A copy, so that sorting does not reorder the node's own children. The sort has to be stable
    // to keep nodes of equal z-order as they came.
    std::vector<qe::Node*> children = node->getChildren();
    std::stable_sort(children.begin(), children.end(), [](const qe::Node* a, const qe::Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    // One iterator runs through both loops: children with z-orders -1, 0 and 2 give the order -1,
    // node, 0, 2, each with everything below it.
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child)
        appendDrawOrder(*child, order);
    order.push_back(node);
    for (; child != children.end(); ++child) appendDrawOrder(*child, order);
}

}  // namespace

// The pace and the seed are read from environment_, not from the parameter, which has been moved
// from by then.
ScriptRunner::ScriptRunner(Environment environment)
    : environment_(std::move(environment)),
      paced_(environment_.paced),
      monkeySeed_(environment_.seed) {
    // Marks where the list of audio calls stands now, so that `expect sound` does not count
    // effects played before this runner existed.
    if (environment_.audio) firstSound_ = environment_.audio->calls().size();
}

long long ScriptRunner::framesIn(double seconds) {
    return std::llround(seconds / qe::Director::getInstance().getAnimationInterval());
}

// Returns whether the game is still running afterwards, which also covers a game that ends in the
// last of these frames. The test before each frame keeps mainLoop() from being called on an ended
// game.
bool ScriptRunner::advanceFrames(long long frames) {
    qe::Director& director = qe::Director::getInstance();
    for (long long i = 0; i < frames; ++i) {
        if (director.isEnded()) return false;
        const auto start = std::chrono::steady_clock::now();
        // Each frame gets the same time step however long it really took. Pacing only sleeps off
        // the rest of the interval, so it does not change what the game sees.
        director.mainLoop(director.getAnimationInterval());
        if (paced_) {
            const auto end =
                start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(director.getAnimationInterval()));
            if (environment_.sleepUntil) {
                environment_.sleepUntil(end);
            } else {
                std::this_thread::sleep_until(end);
            }
        }
    }
    return !director.isEnded();
}

std::optional<ScriptError> ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        // The false means that a script command does not start an ended game again; it fails with
        // "the game has ended".
        if (std::string why = play(command, false); !why.empty())
            return ScriptError{command.line, command.text, why};
    }
    return std::nullopt;
}

// restart is true only for the monkey, whose random taps may quit the game at any time. relaunch()
// is tried only when the game has ended, and the command then runs in the new game.
std::string ScriptRunner::play(const ScriptCommand& command, bool restart) {
    // The game may end itself (its exit prompt): that fails only a line that still wants to
    // play, unless the game is started again.
    if (qe::Director::getInstance().isEnded() && !(restart && relaunch()))
        return "the game has ended";
    return execute(command);
}

std::string ScriptRunner::playMonkey(long long count) {
    // Made on first use and kept, so a second monkey command goes on with the sequence instead of
    // repeating it. A seed command drops it.
    if (!monkey_) monkey_.emplace(monkeySeed_, qe::Director::getInstance().getWinSize());
    std::vector<ScriptCommand> commands;
    for (long long action = 1; action <= count; ++action) {
        const std::string lines = monkey_->nextAction();
        std::string why;
        // parse() empties commands each time, so the vector holds the lines of this action alone.
        if (const auto error = ScriptParser::parse(lines, commands)) why = error->describe();
        for (std::size_t i = 0; why.empty() && i < commands.size(); ++i) {
            why = play(commands[i], true);
            if (!why.empty()) why = commands[i].text + ": " + why;
        }
        if (!why.empty()) {
            // The action number and the seed are named so that the run can be repeated. The text
            // reads like "action 3 of 50 (monkey seed 7), " followed by the failing command and
            // its reason.
            return "action " + std::to_string(action) + " of " + std::to_string(count) +
                   " (monkey seed " + std::to_string(monkeySeed_) + "), " + why;
        }
    }
    // The monkey leaves the game running, also when its last tap quit it.
    if (qe::Director::getInstance().isEnded()) relaunch();
    return "";
}

// Closes one popup per round, always the one in front, and looks again after each tap, because a
// popup may cover the button of another. With none on screen it returns at once without running a
// frame.
std::string ScriptRunner::closePopups() {
    // Parsed once and kept. Every text in kPopupCloseButtons has to be a valid path, as the result
    // is used without a test.
    static const std::vector<NodePath> buttons = [] {
        std::vector<NodePath> paths;
        std::string why;
        for (const char* text : kPopupCloseButtons) paths.push_back(*NodePath::parse(text, why));
        return paths;
    }();
    qe::Node* scene = qe::Director::getInstance().getRunningScene();
    for (int tap = 0;; ++tap) {
        std::vector<qe::Node*> shown;
        std::string names;
        for (const NodePath& button : buttons) {
            qe::Node* node = button.find(scene);
            if (!node || !node->isVisibleInTree()) continue;
            shown.push_back(node);
            names += (names.empty() ? "" : ", ") + button.getText();
        }
        if (shown.empty()) return "";
        // Tested after looking and before tapping, so a popup that goes away with the last allowed
        // tap still counts as closed.
        if (tap == kMaxPopupCloseTaps) {
            return names + " still shown after " + std::to_string(kMaxPopupCloseTaps) +
                   " taps on close buttons";
        }
        std::vector<qe::Node*> order;
        appendDrawOrder(scene, order);
        // What is drawn last lies in front, so searching the draw order from its end finds the
        // frontmost of the close buttons.
        const auto front =
            std::find_first_of(order.rbegin(), order.rend(), shown.begin(), shown.end());
        if (std::string why = stroke({(*front)->getWorldBoundingBox().center()}, {}); !why.empty())
            return why;
        // Gives the popup time to go before the next look, which would otherwise find its button
        // still there and tap it again.
        advanceFrames(framesIn(kPopupCloseSeconds));
    }
}

// False when the environment has no way to start the game again, which play() turns into a
// failure.
bool ScriptRunner::relaunch() {
    if (!environment_.relaunch) return false;
    qe::logInfo("automation: the game has ended itself; starting it again");
    return environment_.relaunch();
}

// The whole script is parsed before the first command runs, so a typo in the last line fails the
// script before anything has been played.
std::optional<ScriptError> ScriptRunner::runText(const std::string& script) {
    std::vector<ScriptCommand> commands;
    if (auto error = ScriptParser::parse(script, commands)) return error;
    return run(commands);
}

std::optional<ScriptError> ScriptRunner::runFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) return ScriptError{0, "", "cannot read the script \"" + path + "\""};
    return runText(text.str());
}

qe::Node* ScriptRunner::rootOf(NodePath::Root root) const {
    switch (root) {
        case NodePath::Root::Main:
            return MainLayer::getInstance();
        case NodePath::Root::Buttons:
            return ButtonLayer::getInstance();
        case NodePath::Root::Ui:
            return UiLayer::getInstance();
        case NodePath::Root::Effect:
            return EffectLayer::getInstance();
        case NodePath::Root::Scene:
            // Paths that name no layer start at the running scene, through the return below.
            break;
    }
    return qe::Director::getInstance().getRunningScene();
}

// error is written only on failure. Callers that look up two nodes rely on this: the second is
// looked for only when the first was found, so the reason belongs to the one that is missing.
qe::Node* ScriptRunner::find(const NodePath& path, std::string& error) const {
    qe::Node* node = path.find(rootOf(path.getRoot()));
    if (!node) error = "nothing matches " + path.getText();
    return node;
}

std::string ScriptRunner::checkInWindow(qe::Vec2 point) const {
    const qe::Size win = qe::Director::getInstance().getWinSize();
    // The left and bottom edges belong to the window, the other two do not: in a 480 wide window x
    // may be 0 but not 480.
    if (point.x >= 0 && point.y >= 0 && point.x < win.width && point.y < win.height) return "";
    return "a finger cannot touch " + describePoint(point) + ": it is outside the " +
           ScriptText::formatNumber(win.width) + "x" + ScriptText::formatNumber(win.height) +
           " window";
}

// Answers where the finger must be for the spot that lies fraction of the picture's size away from
// it to land on point. For a picture 100 wide at scale 1, a fraction of (0.5, 0) and the point
// (300, 200), that is (250, 200).
qe::Vec2 ScriptRunner::fingerFor(qe::Node* dragged, qe::Vec2 fraction, qe::Vec2 point) const {
    // The floating copy shows the dragged picture at its on-screen scale, so its size on screen
    // is the original's.
    const ScreenManager* screen = ScreenManager::getInstance();
    const qe::Size size = dragged->getContentSize();
    const qe::Vec2 offset{fraction.x * size.width * screen->getScreenNodeScaleX(dragged),
                          fraction.y * size.height * screen->getScreenNodeScaleY(dragged)};
    return point - offset;
}

// Puts the finger down at the first point, draws it through the others and lifts it at the last.
// frames[i] is the time for the way from points[i] to points[i + 1], so it needs one entry fewer
// than points; a single point with no frames is a tap. points must not be empty.
std::string ScriptRunner::stroke(const std::vector<qe::Vec2>& points,
                                 const std::vector<long long>& frames) {
    // All points are tested before the finger goes down, so a stroke that would leave the window
    // fails without having touched anything.
    for (qe::Vec2 point : points) {
        if (std::string why = checkInWindow(point); !why.empty()) return why;
    }
    dispatcher().touchBegan(kFingerId, points.front());
    for (std::size_t leg = 1; leg < points.size(); ++leg) {
        // A leg of 0 frames still takes one, as the finger would otherwise never be moved to its
        // end.
        const long long steps = std::max(1LL, frames[leg - 1]);
        for (long long i = 1; i <= steps; ++i) {
            if (!advanceFrames(1)) return "the game has ended";
            // Runs up to exactly 1: with 4 steps the finger moves to 0.25, 0.5, 0.75 and 1 of the
            // leg, one move per frame.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            dispatcher().touchMoved(kFingerId,
                                    points[leg - 1] + (points[leg] - points[leg - 1]) * t);
        }
    }
    // Keeps the press and the release, or the last move and the release, in different frames.
    if (!advanceFrames(1)) return "the game has ended";
    dispatcher().touchEnded(kFingerId, points.back());
    // Lets the game react to the release. The result is not asked for: a tap that quits the game
    // has done its work, and only a following command fails.
    advanceFrames(1);
    return "";
}

std::string ScriptRunner::execute(const ScriptCommand& c) {
    std::string why;
    switch (c.kind) {
        case Kind::Wait:
            // A game that ends while waiting does not fail the wait itself; the next command
            // reports it.
            advanceFrames(framesIn(c.seconds));
            return "";
        case Kind::Pace:
            paced_ = c.count == 1;
            return "";
        case Kind::Tap: {
            qe::Node* node = find(*c.path, why);
            if (!node) return why;
            return stroke({node->getWorldBoundingBox().center()}, {});
        }
        case Kind::TapAt:
            return stroke({c.point}, {});
        case Kind::Drag: {
            qe::Node* node = find(*c.path, why);
            // Null both when the drag goes to a plain point and when the target is missing, so the
            // next line tests c.target to tell these apart.
            qe::Node* to = node && c.target ? find(*c.target, why) : nullptr;
            if (!node || (c.target && !to)) return why;
            const qe::Vec2 end = to ? to->getWorldBoundingBox().center() : c.point;
            return stroke({node->getWorldBoundingBox().center(), end}, {framesIn(c.seconds)});
        }
        case Kind::Drop: {
            qe::Node* node = find(*c.path, why);
            qe::Node* target = node ? find(*c.target, why) : nullptr;
            if (!node || !target) return why;
            const qe::Vec2 end =
                fingerFor(node, c.fraction, target->getWorldBoundingBox().center());
            return stroke({node->getWorldBoundingBox().center(), end}, {framesIn(c.seconds)});
        }
        case Kind::Scrub: {
            qe::Node* node = find(*c.path, why);
            qe::Node* target = node ? find(*c.target, why) : nullptr;
            if (!node || !target) return why;
            const qe::Rect box = target->getWorldBoundingBox();
            // The sweeps are horizontal, through the middle of the target, and go kScrubReach of
            // its width to either side.
            const qe::Vec2 reach{box.size.width * kScrubReach, 0};
            const qe::Vec2 left = fingerFor(node, c.fraction, box.center() - reach);
            const qe::Vec2 right = fingerFor(node, c.fraction, box.center() + reach);
            // One sweep is a way to the right and back. For N = 2 the points are start, left,
            // right, left, right, left and centre: 7 points, and so 6 legs of equal time whatever
            // their length.
            std::vector<qe::Vec2> points{node->getWorldBoundingBox().center(), left};
            for (long long i = 0; i < c.count; ++i) {
                points.push_back(right);
                points.push_back(left);
            }
            points.push_back(fingerFor(node, c.fraction, box.center()));
            return stroke(points,
                          std::vector<long long>(points.size() - 1, framesIn(kScrubStrokeSeconds)));
        }
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            // Raw touches run no frame, so several can fall into the same one; the wait lines
            // between them move time on. This is how ScriptRecorder writes them.
            if (why = checkInWindow(c.point); !why.empty()) return why;
            if (c.kind == Kind::Down) dispatcher().touchBegan(static_cast<int>(c.count), c.point);
            if (c.kind == Kind::Move) dispatcher().touchMoved(static_cast<int>(c.count), c.point);
            if (c.kind == Kind::Up) dispatcher().touchEnded(static_cast<int>(c.count), c.point);
            return "";
        case Kind::Back:
            dispatcher().keyPressed(qe::EventListenerKeyboard::KEY_BACK);
            // The key is held for one frame, and the second frame below lets the game answer its
            // release.
            advanceFrames(1);
            dispatcher().keyReleased(qe::EventListenerKeyboard::KEY_BACK);
            advanceFrames(1);
            return "";
        case Kind::KeyDown:
            // Like the raw touches, the single key commands run no frame, so a recorded press
            // lands in the frame it was made in.
            dispatcher().keyPressed(qe::EventListenerKeyboard::KEY_BACK);
            return "";
        case Kind::KeyUp:
            dispatcher().keyReleased(qe::EventListenerKeyboard::KEY_BACK);
            return "";
        case Kind::Background:
            return lifecycle(true);
        case Kind::Foreground:
            return lifecycle(false);
        case Kind::Host:
            return deliverHostEvent(c.name);
        case Kind::Seed:
            std::srand(static_cast<unsigned>(c.count));
            monkeySeed_ = static_cast<unsigned>(c.count);
            // Dropped so that the next monkey command builds a new one from the seed just set, and
            // the same seed gives the same start again.
            monkey_.reset();
            return "";
        case Kind::Monkey:
            return playMonkey(c.count);
        case Kind::Goto:
            // No frame is run here; a script that needs the new screen to have been drawn has to
            // wait for it.
            ScreenManager::getInstance()->changeScene(static_cast<int>(c.count), true);
            return "";
        case Kind::ClosePopups:
            return closePopups();
        case Kind::SetState:
            if (const StateTable::Property* property = StateTable::find(c.name))
                StateTable::write(*property, c.value);
            return "";
        case Kind::SetTrophy:
            // Won as its stage wins it: saved, and celebrated at the next scene change.
            TrophyManager::getInstance()->onOpenTrophy(static_cast<int>(c.count));
            return "";
        case Kind::ExpectTrophy: {
            const bool open =
                TrophyManager::getInstance()->getTrophy(static_cast<int>(c.count)).open;
            // The value is either "open" or "closed", as the parser lets nothing else through.
            if (open == (c.value == "open")) return "";
            return "trophy " + std::to_string(c.count) + " is " + (open ? "open" : "closed");
        }
        case Kind::ExpectScene: {
            const int scene = ScreenManager::getInstance()->getCurrentScene();
            if (scene == c.count) return "";
            return "the current scene is " + std::to_string(scene);
        }
        case Kind::ExpectVisible:
        case Kind::ExpectHidden:
        case Kind::ExpectExists:
        case Kind::ExpectMissing:
        case Kind::ExpectOpacity:
            return expectNode(c);
        case Kind::ExpectState: {
            const StateTable::Property* property = StateTable::find(c.name);
            const std::string actual = property ? StateTable::read(*property) : "";
            // A plain text comparison is enough, because the parser stored the value in its
            // normalized form.
            if (actual == c.value) return "";
            return c.name + " is " + actual;
        }
        case Kind::ExpectPref:
            return expectPref(c);
        case Kind::ExpectHost:
            return expectHost(c);
        case Kind::ExpectSound:
            return expectSound(c);
        case Kind::Screenshot:
            return Screenshot::save(c.name) ? "" : "cannot write the screenshot \"" + c.name + "\"";
        case Kind::Dump:
            return NodeDump::write(qe::Director::getInstance().getRunningScene(), c.name)
                       ? ""
                       : "cannot write the dump \"" + c.name + "\"";
    }
    return "";
}

std::string ScriptRunner::expectNode(const ScriptCommand& c) {
    // Looks for the node itself instead of through find(), because for ExpectMissing finding
    // nothing is the success.
    qe::Node* node = c.path->find(rootOf(c.path->getRoot()));
    if (c.kind == Kind::ExpectMissing) return node ? c.path->getText() + " exists" : "";
    // This holds for ExpectHidden too: a path that matches nothing fails, so a misspelt path does
    // not pass as hidden.
    if (!node) return "nothing matches " + c.path->getText();
    switch (c.kind) {
        case Kind::ExpectVisible:
            if (node->isVisibleInTree()) return "";
            // The node's own flag tells the reasons apart: when it is set and the node still
            // cannot be seen, one of its parents is hidden.
            return c.path->getText() +
                   (node->isVisible() ? " is under a hidden parent" : " is hidden");
        case Kind::ExpectHidden:
            return node->isVisibleInTree() ? c.path->getText() + " is visible" : "";
        case Kind::ExpectOpacity:
            if (node->getOpacity() == c.count) return "";
            return c.path->getText() + " has opacity " + std::to_string(node->getOpacity());
        // ExpectExists ends here; that a node was found is all it asks.
        default:
            return "";
    }
}

std::string ScriptRunner::expectPref(const ScriptCommand& c) const {
    const TypedValue expected = expectedPref(c);
    const auto saved = savedPref(c.name);
    // A key that was never saved gets its own message, even when an empty text was expected.
    if (!saved) return "nothing is saved under \"" + c.name + "\"";
    if (*saved == expected) return "";
    return "\"" + c.name + "\" holds " + saved->describe() + ", not " + expected.describe();
}

std::string ScriptRunner::expectHost(const ScriptCommand& c) const {
    if (!environment_.hostCallCount) return "there is no host to ask how often it was called";
    const int calls = environment_.hostCallCount(c.name);
    // With a count the number of calls must match exactly, 0 included; without one, a single call
    // is enough.
    if (c.countGiven ? calls == c.count : calls > 0) return "";
    return "the host received " + c.name + " " + std::to_string(calls) + " time" +
           (calls == 1 ? "" : "s");
}

std::string ScriptRunner::expectSound(const ScriptCommand& c) const {
    if (!environment_.audio)
        return "sounds are recorded only when the silent audio engine plays them";
    const auto& calls = environment_.audio->calls();
    // Held to the size of the list, so that a list that has become shorter gives an empty range
    // and not a start past its end.
    const std::size_t first = std::min(firstSound_, calls.size());
    const bool played = std::any_of(
        calls.begin() + static_cast<std::ptrdiff_t>(first), calls.end(), [&](const auto& call) {
            // The effect must have been played as well as asked for, and the file name must match
            // exactly. Other audio calls, such as those for music, do not count.
            return call.method == "playEffect" && call.played && call.file == c.name;
        });
    return played ? "" : "the effect " + c.name + " was not played";
}

// Runs no frame, so what the application does on the change happens within this command and the
// rest waits for the next frame.
std::string ScriptRunner::lifecycle(bool background) {
    if (!environment_.app) return "there is no application to send to the background";
    if (background) {
        environment_.app->enterBackground();
    } else {
        environment_.app->enterForeground();
    }
    return "";
}

std::string ScriptRunner::deliverHostEvent(const std::string& event) {
    const bool close = event == "rewardVideoClose" || event == "rewardVideoCloseComplete";
    // The video is taken off the screen before the game is told that it closed. An environment
    // without a video to close may leave this call out; the game gets its call-back all the same.
    if (close && environment_.closeRewardVideo) environment_.closeRewardVideo();
    if (event == "rewardVideoSuccess") SDKManager::onRewardVideoSuccess();
    if (event == "rewardVideoClose") SDKManager::onRewardVideoClose(false);
    // The two close events reach the same call-back and differ only in the flag they pass.
    if (event == "rewardVideoCloseComplete") SDKManager::onRewardVideoClose(true);
    if (event == "bannerSuccess") SDKManager::onBannerSuccess();
    // The call-back is queued for the frame thread; one frame lets the game react to it.
    advanceFrames(1);
    return "";
}

}  // namespace quillora
