/*
 * Passes each message to the installed sink, or formats it for stderr when none is set. logMessage
 * and setLogSink share one static sink.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace qe {

namespace {
// A function-local static is built on first use, so logging works even during static
// initialisation elsewhere.
LogSink& sink() {
    static LogSink current;
    return current;
}
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void logMessage(LogLevel level, const std::string& message) {
    if (sink()) {
        sink()(level, message);
        return;
    }
    std::fprintf(stderr, "[quillora %s] %s\n", levelName(level), message.c_str());
}

LogSink setLogSink(LogSink s) {
    LogSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

}  // namespace qe
