#pragma once
// Writes what a person does with the game as a script that plays the same again.

#include <limits>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"

namespace quillora {

// The script starts with the seed, then has, for every frame with input, the raw finger and key
// lines of that frame (down, move, up, keydown back, keyup back, background, foreground), with a
// wait for the frames between, and ends with a wait up to the last frame. Frames are counted,
// not timed: played back in simulated time, every input lands in the frame it was made in, so
// the recording must be made with one fixed time step per frame as well.
class ScriptRecorder {
public:
    // Listens ahead of every other listener; it takes nothing from the game.
    static constexpr int kListenerPriority = std::numeric_limits<int>::min();

    // Records from the current frame on, for a game seeded with seed.
    explicit ScriptRecorder(unsigned seed);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Hears every touch of the finger and the back key through the event dispatcher.
    void attach();
    void detach();

    // Input as the game receives it; attach() calls these itself.
    void touchBegan(qe::Vec2 point);
    void touchMoved(qe::Vec2 point);
    void touchEnded(qe::Vec2 point);
    void backPressed();
    void backReleased();
    // The application going to the background and coming back.
    void enteredBackground();
    void enteredForeground();

    // The script so far, with a final wait up to the current frame.
    std::string getScript() const;
    // False (logged) when the file cannot be written.
    bool save(const std::string& path) const;

private:
    void add(const std::string& line);
    static std::string at(const char* verb, qe::Vec2 point);

    std::string lines_;
    unsigned long long lastFrame_ = 0;
    qe::RefPtr<qe::EventListenerTouchOneByOne> touches_;
    qe::RefPtr<qe::EventListenerKeyboard> keys_;
};

}  // namespace quillora
