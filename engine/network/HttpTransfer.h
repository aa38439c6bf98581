#pragma once
// One job on its way through libcurl: its easy handle, the options that bound it and the
// reply's body as it arrives. Lives on the worker thread alone.

#include <curl/curl.h>

#include <string>

#include "engine/network/HttpWorker.h"

namespace qe {

class HttpTransfer {
public:
    explicit HttpTransfer(HttpWorker::Job job);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // False when libcurl refused an option: the request must not go out half-configured (a
    // missing protocol limit or TLS check would be a hole).
    bool configure();
    CURL* easy() const { return easy_; }
    std::uint64_t id() const { return job_.id; }
    // The result once libcurl reports the transfer done with this code.
    HttpWorker::Result finish(CURLcode result);

private:
    static std::size_t append(char* data, std::size_t size, std::size_t count, void* self);
    std::string describe(CURLcode result) const;

    HttpWorker::Job job_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string body_;
    bool overCap_ = false;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace qe
