/*
 * Sends touches to the director's dispatcher and, after a press or move, advances the game so that
 * it reacts before the next event.
 */
#include "tests/support/game/Finger.h"

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"

namespace qe::test {

namespace {
EventDispatcher& touches() {
    return Director::getInstance().getEventDispatcher();
}
constexpr float kFrame = 1.0f / 60;
}  // namespace

void Finger::press(Vec2 point) {
    touches().touchBegan(0, point);
    game_.advance(kFrame);
}

void Finger::moveTo(Vec2 point) {
    touches().touchMoved(0, point);
    game_.advance(kFrame);
}

void Finger::release(Vec2 point) {
    touches().touchEnded(0, point);
}

void Finger::drag(Vec2 from, Vec2 to, int steps) {
    press(from);
    // With 20 steps the points lie at 1/20, 2/20 and so on to 20/20, which is to itself; zero
    // steps leave just the press.
    for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * (static_cast<float>(i) / steps));
}

}  // namespace qe::test
