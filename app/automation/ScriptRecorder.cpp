/*
 * Builds up a script as text while somebody plays. Listeners on the event dispatcher, or callers
 * of the same public methods, hand each input to add(), which writes a wait for the frames since
 * the last input and then the line itself. lastFrame_ is what this hinges on: the frame that the
 * text written so far reaches.
 */
#include "app/automation/ScriptRecorder.h"

#include <fstream>

#include "app/automation/ScriptRunner.h"
#include "app/automation/ScriptText.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"

namespace quillora {

namespace {

unsigned long long currentFrame() {
    return qe::Director::getInstance().getTotalFrames();
}

// wait reads seconds, so the text has to be a number of seconds that the runner's framesIn()
// rounds back to the same count of frames.
std::string waitFor(unsigned long long frames) {
    return "wait " + ScriptText::formatFrames(static_cast<long long>(frames)) + "\n";
}

}  // namespace

ScriptRecorder::ScriptRecorder(unsigned seed) : lastFrame_(currentFrame()) {
    const qe::Size win = qe::Director::getInstance().getWinSize();
    lines_ = "# recorded in a " + ScriptText::formatNumber(win.width) + "x" +
             ScriptText::formatNumber(win.height) + " window: play it back with --window " +
             ScriptText::formatNumber(win.width) + "x" + ScriptText::formatNumber(win.height) +
             "\n";
    // Stands before any input, so that a replay is seeded before its first touch.
    lines_ += "seed " + std::to_string(seed) + "\n";
}

ScriptRecorder::~ScriptRecorder() {
    // The call-backs hold this, so they must leave the dispatcher before the object goes.
    detach();
}

void ScriptRecorder::attach() {
    // A second attach() would otherwise listen twice and write every input double.
    if (touches_) return;
    qe::EventDispatcher& dispatcher = qe::Director::getInstance().getEventDispatcher();
    touches_ = qe::EventListenerTouchOneByOne::create();
    // Claimed so that moves and ends come here too; not swallowed, so the game sees them all.
    touches_->setSwallowTouches(false);
    touches_->onTouchBegan = [this](qe::Touch* touch, qe::Event*) {
        // Refusing the other fingers here keeps their moves and ends away too; the recorded lines
        // carry no finger number.
        if (touch->getId() != ScriptRunner::kFingerId) return false;
        touchBegan(touch->getLocation());
        return true;
    };
    touches_->onTouchMoved = [this](qe::Touch* touch, qe::Event*) {
        touchMoved(touch->getLocation());
    };
    touches_->onTouchEnded = [this](qe::Touch* touch, qe::Event*) {
        touchEnded(touch->getLocation());
    };
    // A touch is cancelled only by the app going to the background, which the script replays.
    dispatcher.addEventListenerWithFixedPriority(touches_.get(), kListenerPriority);
    keys_ = qe::EventListenerKeyboard::create();
    keys_->onKeyPressed = [this](int key, qe::Event*) {
        if (key == qe::EventListenerKeyboard::KEY_BACK) backPressed();
    };
    keys_->onKeyReleased = [this](int key, qe::Event*) {
        if (key == qe::EventListenerKeyboard::KEY_BACK) backReleased();
    };
    dispatcher.addEventListenerWithFixedPriority(keys_.get(), kListenerPriority);
}

void ScriptRecorder::detach() {
    qe::EventDispatcher& dispatcher = qe::Director::getInstance().getEventDispatcher();
    if (touches_) dispatcher.removeEventListener(touches_.get());
    if (keys_) dispatcher.removeEventListener(keys_.get());
    touches_.reset();
    keys_.reset();
}

std::string ScriptRecorder::at(const char* verb, qe::Vec2 point) {
    return std::string(verb) + " " + ScriptText::formatNumber(point.x) + " " +
           ScriptText::formatNumber(point.y);
}

void ScriptRecorder::touchBegan(qe::Vec2 point) {
    add(at("down", point));
}

void ScriptRecorder::touchMoved(qe::Vec2 point) {
    add(at("move", point));
}

void ScriptRecorder::touchEnded(qe::Vec2 point) {
    add(at("up", point));
}

void ScriptRecorder::backPressed() {
    add("keydown back");
}

void ScriptRecorder::backReleased() {
    add("keyup back");
}

void ScriptRecorder::enteredBackground() {
    add("background");
}

void ScriptRecorder::enteredForeground() {
    add("foreground");
}

// Inputs of one frame follow each other without a wait. With lastFrame_ at 100, a touch in frame
// 130 writes a wait of 30 frames and its line; a move in the same frame writes only its line.
void ScriptRecorder::add(const std::string& line) {
    const unsigned long long frame = currentFrame();
    if (frame > lastFrame_) lines_ += waitFor(frame - lastFrame_);
    lastFrame_ = frame;
    lines_ += line + "\n";
}

std::string ScriptRecorder::getScript() const {
    // The final wait goes into the returned text only. lines_ and lastFrame_ stay as they are, so
    // recording can go on afterwards.
    const unsigned long long frame = currentFrame();
    return frame > lastFrame_ ? lines_ + waitFor(frame - lastFrame_) : lines_;
}

bool ScriptRecorder::save(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << getScript();
    // Closed before the test, because buffered text may fail to be written only now.
    file.close();
    if (!file) {
        qe::logError("cannot write the recorded script \"" + path + "\"");
        return false;
    }
    qe::logInfo("recorded script written to " + path);
    return true;
}

}  // namespace quillora
