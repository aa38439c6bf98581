#pragma once
// Collects the engine's log lines while a test runs, so the test can check what was reported.

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace qe::test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines contain the text.
    int count(const std::string& text) const;
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace qe::test
