/*
 * Filters repeated errors through a set of seen keys, logging after the mutex is released so a
 * sink may report again without deadlock.
 */
#include "engine/base/LogOnce.h"

#include "engine/base/Log.h"

namespace qe {

LogOnce& LogOnce::shared() {
    static LogOnce instance;
    return instance;
}

void LogOnce::error(const std::string& message, const std::string& key) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!seen_.insert(key.empty() ? message : key).second) return;
    }
    logError(message);
}

}  // namespace qe
