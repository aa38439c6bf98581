#pragma once
// Random play for robustness runs: taps, drags, the back key and trips to the background.

#include <cstdint>
#include <random>
#include <string>

#include "engine/base/Geometry.h"

namespace quillora {

class ScriptRunner;

// The monkey writes its play as a script, so a failing run can be replayed line by line. It
// draws from a generator of its own, reduced by plain modulo so every platform makes the same
// choices from the same seed; std::rand stays the game's.
class Monkey {
public:
    // Actions land inside a window of this size.
    Monkey(unsigned seed, qe::Size window);

    // A script of count random actions, each followed by a little game time.
    std::string script(int count);

    // After a run: "" when the game still runs and answers (frames advance, the running scene
    // holds the game's layers, a tap in the window reaches the event dispatcher), else why not.
    static std::string checkAlive(ScriptRunner& runner);

private:
    std::string action();
    // 0 … bound − 1.
    std::uint32_t below(std::uint32_t bound);
    std::string point();

    std::mt19937 random_;
    int width_;
    int height_;
};

}  // namespace quillora
