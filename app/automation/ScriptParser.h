#pragma once
// Reads an automation script into commands, checking every line before anything runs.

#include <optional>
#include <string>
#include <vector>

#include "app/automation/ScriptCommand.h"
#include "app/automation/ScriptError.h"

namespace quillora {

class ScriptParser {
public:
    // Longest `wait` and drag a script may ask for, in seconds of game time, and the most sweeps
    // of a scrub: a typo must not keep a test busy for hours.
    static constexpr double kMaxSeconds = 3600;
    static constexpr long long kMaxSweeps = 1000;
    // Fingers 0 to kMaxFinger; 0 is the one the mouse is in a window.
    static constexpr long long kMaxFinger = 9;

    ScriptParser() = delete;

    // Every command of the script in order (blank and comment lines give none), or the first line
    // that is not a command, with why.
    static std::optional<ScriptError> parse(const std::string& script,
                                            std::vector<ScriptCommand>& commands);

    // The host methods `expect host` can count, by their own names.
    static bool isHostMethod(const std::string& name);
};

}  // namespace quillora
