/*
 * Installs a log sink that appends each line to lines_ and puts the former sink back on
 * destruction, so nested captures must end in reverse order.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace qe::test {

LogCapture::LogCapture() {
    previous_ = setLogSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    setLogSink(previous_);
}

int LogCapture::count(const std::string& text) const {
    return static_cast<int>(std::count_if(
        lines_.begin(), lines_.end(),
        [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

}  // namespace qe::test
