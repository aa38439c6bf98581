/*
 * Appends calls to one list, which count searches by exact name; getters pass through answer, so
 * they are recorded too before their reply is returned.
 */
#include "tests/support/RecordingHost.h"

#include <algorithm>

namespace qe::test {

int RecordingHost::count(const std::string& method) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const Call& call) { return call.method == method; }));
}

void RecordingHost::record(const std::string& method, std::vector<std::string> args) {
    calls_.push_back({method, std::move(args)});
}

std::string RecordingHost::answer(const std::string& method, const std::string& reply) {
    record(method);
    return reply;
}

}  // namespace qe::test
