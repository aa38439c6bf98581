#pragma once
// Random play for robustness runs: taps, drags, the back key, trips to the background, and now and
// then a second finger.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace quillora {

class ScriptRunner;

// The monkey makes one action at a time, as script lines, and forgets it once it is played: a run
// of any length holds one action. The same seed and window give the same actions, so a seed and a
// count replay a run. Its choices come from generators of its own, reduced by plain modulo so
// every platform makes the same choices from the same seed; std::rand stays the game's.
//
// The first finger's taps and drags, the back key, the trips and the pauses come from one
// generator; the second finger comes from another, so that it leaves the first one's play as it
// would be without it.
class Monkey {
public:
    // The most actions one run may ask for.
    static constexpr long long kMaxActions = 1000000;
    // The finger a second hand or a resting palm puts down.
    static constexpr int kSecondFinger = 1;

    // Actions land inside a window of this size.
    Monkey(unsigned seed, qe::Size window);

    // The script lines of the next random action, followed by a little game time. Every finger
    // that goes down in an action is up again by its end.
    std::string nextAction();

    // After a run: "" when the game still runs and answers (frames advance, the running scene
    // holds the game's layers, a tap in the window reaches the event dispatcher), else why not.
    static std::string checkAlive(ScriptRunner& runner);

private:
    // A press of the first finger at the first point, one frame to each next point, and its lift
    // at the last; now and then with a second finger down during part of it.
    std::string gesture(const std::vector<std::string>& points, bool tap);
    // 0 … bound − 1, from the first finger's generator or the second's.
    std::uint32_t below(std::uint32_t bound);
    std::uint32_t secondBelow(std::uint32_t bound);
    std::string point();
    std::string secondPoint();

    std::mt19937 random_;
    std::mt19937 second_;
    int width_;
    int height_;
};

}  // namespace quillora
