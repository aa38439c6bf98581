#pragma once
// One HTTP request as the caller describes it: method, URL, body, extra headers and a tag.

#include <string>
#include <vector>

namespace qe {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    // Sent only with Post.
    std::string body;
    // Whole header lines, e.g. "Content-Type: application/json".
    std::vector<std::string> headers;
    // Comes back unchanged with the reply, so one callback can tell its requests apart.
    std::string tag;
};

}  // namespace qe
