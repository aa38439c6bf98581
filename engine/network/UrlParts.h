#pragma once
// A URL's scheme and host as libcurl itself parses them: the scheme decides whether the URL may
// be fetched, and the two are all of a URL a log line shows (never a password, path or query).

#include <string>

namespace qe {

struct UrlParts {
    // Any scheme is parsed, so a refusal can name it; both parts stay empty for a URL libcurl
    // cannot read.
    static UrlParts of(const std::string& url);

    // Lower case.
    std::string scheme;
    // Empty for a URL without one, such as file:///path.
    std::string host;

    // "'scheme://host'", or "a malformed URL".
    std::string forLog() const;
};

}  // namespace qe
