#pragma once
// One finger driven through the event dispatcher, a frame of game time per step of a move.

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"

namespace qe::test {

class Finger {
public:
    explicit Finger(int id = 0) : id_(id) {}

    Finger& down(Vec2 at) {
        at_ = at;
        dispatcher().touchBegan(id_, at);
        return *this;
    }
    // Glides to the point in equal steps, one frame each, as a real finger reports.
    Finger& moveTo(Vec2 to, int steps = 1) {
        Vec2 from = at_;
        for (int i = 1; i <= steps; ++i) {
            at_ = Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
            dispatcher().touchMoved(id_, at_);
            Director::getInstance().advance(kFrame);
        }
        return *this;
    }
    // Keeps still for a while before the next step.
    Finger& hold(float seconds) {
        Director::getInstance().advance(seconds);
        return *this;
    }
    void up() { dispatcher().touchEnded(id_, at_); }
    void up(Vec2 at) {
        at_ = at;
        dispatcher().touchEnded(id_, at);
    }
    void tap(Vec2 at) {
        down(at);
        up();
    }
    Vec2 at() const { return at_; }

    static constexpr float kFrame = 1.0f / 60;

private:
    static EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }
    int id_;
    Vec2 at_;
};

}  // namespace qe::test
