/*
 * Has libcurl's URL parser split a URL and copies out the two parts wanted. A URL it cannot read
 * leaves the scheme empty, which forLog and HttpClient::send take to mean malformed.
 */
#include "engine/network/UrlParts.h"

#include <curl/curl.h>

namespace qe {

namespace {

std::string partOf(CURLU* parsed, CURLUPart which) {
    std::string text;
    char* part = nullptr;
    if (curl_url_get(parsed, which, &part, 0) == CURLUE_OK) {
        text = part;
        // The part was allocated by libcurl and must go back through curl_free.
        curl_free(part);
    }
    return text;
}

}  // namespace

UrlParts UrlParts::of(const std::string& url) {
    UrlParts parts;
    CURLU* parsed = curl_url();
    if (parsed &&
        curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        parts.scheme = partOf(parsed, CURLUPART_SCHEME);
        parts.host = partOf(parsed, CURLUPART_HOST);
    }
    // Accepts null, so a failed curl_url needs no branch of its own.
    curl_url_cleanup(parsed);
    return parts;
}

std::string UrlParts::forLog() const {
    if (scheme.empty()) return "a malformed URL";
    return "'" + scheme + "://" + host + "'";
}

}  // namespace qe
