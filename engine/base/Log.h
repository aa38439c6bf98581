#pragma once
// Engine log: one line per message to stderr, with a level; tests can capture the lines.

#include <functional>
#include <string>

namespace qe {

enum class LogLevel { Info, Warning, Error };

void logMessage(LogLevel level, const std::string& message);
inline void logInfo(const std::string& message) {
    logMessage(LogLevel::Info, message);
}
inline void logWarning(const std::string& message) {
    logMessage(LogLevel::Warning, message);
}
inline void logError(const std::string& message) {
    logMessage(LogLevel::Error, message);
}

// Replaces the sink (null restores stderr). Returns the previous one.
using LogSink = std::function<void(LogLevel, const std::string&)>;
LogSink setLogSink(LogSink sink);

}  // namespace qe
