/*
 * Carries one job through a libcurl easy handle. configure creates the handle and sets its
 * options, libcurl then passes the body to append piece by piece, and finish turns the final code
 * into the worker's result. libcurl keeps pointers to this object, its error buffer, its header
 * list and the request body, so the object must stay at one address, with those unchanged, until
 * the transfer is over.
 */
#include "engine/network/HttpTransfer.h"

#include <utility>

namespace qe {

namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 3;

}  // namespace

HttpTransfer::HttpTransfer(HttpWorker::Job job) : job_(std::move(job)) {}

HttpTransfer::~HttpTransfer() {
    // The handle goes first because it still refers to the header list. Both calls accept null,
    // which they get when configure stopped early or there were no headers.
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
}

// Refusing to grow past the cap makes libcurl abort the transfer with a write error, so a
// hostile server can never make us hold more than the cap.
std::size_t HttpTransfer::append(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    // body_ never exceeds the cap, so the subtraction cannot wrap. With a cap of 100 and 90 bytes
    // held, a chunk of 10 is taken and one of 11 is refused.
    if (bytes > transfer.job_.bodyCap - transfer.body_.size()) {
        transfer.overCap_ = true;
        return 0;
    }
    transfer.body_.append(data, bytes);
    return bytes;
}

bool HttpTransfer::configure() {
    easy_ = curl_easy_init();
    if (!easy_) return false;
    const HttpRequest& request = job_.request;
    for (const std::string& line : request.headers) {
        // A failed append returns null and leaves the old list alone; assigning it straight to
        // headers_ would lose the list and leak it.
        curl_slist* grown = curl_slist_append(headers_, line.c_str());
        if (!grown) return false;
        headers_ = grown;
    }
    CURLcode result = CURLE_OK;
    // The first failure sticks and later options are skipped. curl_easy_setopt is variadic and
    // converts nothing, so each value must already have the exact type its option expects, hence
    // 1L and the curl_off_t casts.
    auto set = [&](CURLoption option, auto value) {
        if (result == CURLE_OK) result = curl_easy_setopt(easy_, option, value);
    };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job_.connectTimeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(job_.totalTimeout.count()));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // A default certificate directory would be trusted alongside the given file, so it is switched
    // off as well.
    if (!job_.caFile.empty()) {
        set(CURLOPT_CAINFO, job_.caFile.c_str());
        set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    // Signals would reach whichever thread libcurl runs on; timeouts need none.
    set(CURLOPT_NOSIGNAL, 1L);
    // Lets a declared oversized body fail before any of it arrives.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job_.bodyCap));
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::append);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_ERRORBUFFER, errorText_);
    if (headers_) set(CURLOPT_HTTPHEADER, headers_);
    // The explicit size lets a body containing null bytes go out whole.
    if (request.method == HttpRequest::Method::Post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        set(CURLOPT_POSTFIELDS, request.body.c_str());
    }
    return result == CURLE_OK;
}

HttpWorker::Result HttpTransfer::finish(CURLcode result) {
    HttpWorker::Result done;
    done.id = job_.id;
    // Read for failures too: a transfer cut off midway can carry status 200 together with an
    // error.
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &done.status);
    if (result == CURLE_OK) {
        done.body = std::move(body_);
    } else {
        done.error = describe(result);
    }
    return done;
}

std::string HttpTransfer::describe(CURLcode result) const {
    // A declared length over the cap ends with CURLE_FILESIZE_EXCEEDED; an undeclared one is
    // caught in append, where overCap_ tells it from other write errors.
    if (overCap_ || result == CURLE_FILESIZE_EXCEEDED) {
        return "reply body is larger than the cap of " + std::to_string(job_.bodyCap) + " bytes";
    }
    std::string text = curl_easy_strerror(result);
    if (errorText_[0] != '\0') text += std::string(": ") + errorText_;
    return text;
}

}  // namespace qe
