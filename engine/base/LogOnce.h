#pragma once
// Logs a message only the first time it is seen, so a fault met on every frame (a missing
// picture, a sound played in a loop) makes one log line rather than a flood.

#include <mutex>
#include <string>
#include <unordered_set>

namespace qe {

// Safe to use from several threads at once.
class LogOnce {
public:
    LogOnce() = default;
    LogOnce(const LogOnce&) = delete;
    LogOnce& operator=(const LogOnce&) = delete;

    // The one set for the whole run, for faults in data files: each file's fault is reported
    // once however often the file is asked for.
    static LogOnce& shared();

    // Logs the error unless one was already logged under the same key; the message itself is
    // the key when none is given.
    void error(const std::string& message, const std::string& key = {});

private:
    std::mutex mutex_;
    std::unordered_set<std::string> seen_;
};

}  // namespace qe
