#pragma once
// Why a script failed, and on which line.

#include <string>

namespace quillora {

struct ScriptError {
    int line = 0;      // 1-based; 0 when the script as a whole failed (unreadable file)
    std::string text;  // the line as written
    std::string reason;

    // "line 4: tap @main/x: nothing matches @main/x"
    std::string describe() const {
        if (line == 0) return reason;
        return "line " + std::to_string(line) + ": " + text + ": " + reason;
    }
};

}  // namespace quillora
