#pragma once
// The reply to one HTTP request: its tag, status, body and a transport error (empty when none).

#include <string>

namespace qe {

struct HttpResponse {
    std::string tag;
    // 0 when no reply came; a 404 or 500 arrives here with an empty error.
    long status = 0;
    // Empty whenever error is set: a cut-off body is of no use to anyone.
    std::string body;
    std::string error;

    bool succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

}  // namespace qe
