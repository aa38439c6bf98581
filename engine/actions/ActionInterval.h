#pragma once
// Base of actions that run over a duration: each step turns elapsed game time into update(t).

#include <cstdint>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Geometry.h"

namespace qe {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // The whole dt counts, from the first step on: an action run before this frame's actions
    // advance has had dt of game time by the end of the frame. The last update is update(1).
    void step(float dt) override;
    bool isDone() const override;
    ActionInterval* clone() const override = 0;
    // Game time stepped so far; the last step may carry it past the duration.
    double getElapsed() const { return elapsed_; }

protected:
    // Time within this fraction of the duration of a boundary counts as reaching it: float frame
    // times that sum to a boundary in decimal can land a hair short of it.
    static constexpr double kEndTolerance = 1e-6;
    double endTolerance() const { return getDuration() * kEndTolerance; }

    // Exact at both ends (from at t = 0, to at t = 1), unlike from + (to - from) * t.
    static float lerp(float from, float to, float t) { return from * (1 - t) + to * t; }
    static Vec2 lerp(Vec2 from, Vec2 to, float t) {
        return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
    }
    // Rounded and clamped to 0..255, since eases may overshoot.
    static uint8_t lerpChannel(uint8_t from, uint8_t to, float t);

private:
    double elapsed_ = 0;
    bool firstTick_ = true;
};

}  // namespace qe
