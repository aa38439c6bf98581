#pragma once
// One finger on the game's window (touch id 0), for tests that press, move and lift by hand.

#include "engine/base/Geometry.h"
#include "tests/support/game/GameHarness.h"

namespace qe::test {

// A press and each move are followed by one frame, as a player's touches come a frame apart; the
// lift is not, so a test sees at once what it did.
class Finger {
public:
    explicit Finger(GameHarness& game) : game_(game) {}

    void press(Vec2 point);
    void moveTo(Vec2 point);
    void release(Vec2 point);
    // Presses at from, then moves in steps along the straight line to to; the finger stays down.
    void drag(Vec2 from, Vec2 to, int steps = 20);

private:
    GameHarness& game_;
};

}  // namespace qe::test
