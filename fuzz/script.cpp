// Automation scripts as `quillora --script` reads them: the bytes parsed into commands, checked
// line by line before anything runs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/NodePath.h"
#include "app/automation/ScriptCommand.h"
#include "app/automation/ScriptParser.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/QuietLog.h"

using qe::fuzz::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qe::fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<quillora::ScriptCommand> commands;
    // Exactly one outcome is expected: an error with no commands, or no error and commands that
    // can be checked one by one.
    const std::optional<quillora::ScriptError> error = quillora::ScriptParser::parse(
        std::string(reinterpret_cast<const char*>(data), size), commands);
    if (error) {
        check(commands.empty(), "a script with a bad line gives no commands");
        // Lines count from 1 here, so a line of 0 fails the check.
        check(error->line > 0 && !error->reason.empty(), "a bad line is named, with why");
        return 0;
    }
    for (const quillora::ScriptCommand& command : commands) {
        // Both are optional, so a command may carry neither, one or both.
        for (const auto& path : {command.path, command.target}) {
            if (!path) continue;
            std::string why;
            // A round trip through getText(): only success is checked, not that the second path
            // equals the first.
            check(quillora::NodePath::parse(path->getText(), why).has_value(),
                  "a path's text reads as a path again");
        }
    }
    return 0;
}
