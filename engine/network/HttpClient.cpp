#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <exception>

#include "engine/base/Log.h"
#include "engine/network/LogText.h"
#include "engine/network/UrlParts.h"
#include "engine/platform/Director.h"

namespace qe {

namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 3;
// Enough for the few hosts the game talks to; more requests to one host wait for a free
// connection instead of opening a flood of sockets.
constexpr long kMaxConnectionsPerHost = 6;

std::string capMessage(std::size_t cap) {
    return "reply body is larger than the cap of " + std::to_string(cap) + " bytes";
}

}  // namespace

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    Callback onReply;
    std::string body;
    std::size_t bodyCap = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer(HttpRequest req, Callback callback)
        : request(std::move(req)), onReply(std::move(callback)) {}
    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Refusing to grow past the cap makes libcurl abort the transfer with a write error, so a
    // hostile server can never make us hold more than the cap.
    static std::size_t append(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        if (bytes > transfer.bodyCap - transfer.body.size()) {
            transfer.overCap = true;
            return 0;
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    // False when libcurl refused an option; the request must not go out half-configured (a
    // missing protocol limit or TLS check would be a hole).
    bool configure(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds totalTimeout,
                   std::size_t cap, const std::string& caFile) {
        easy = curl_easy_init();
        if (!easy) return false;
        bodyCap = cap;
        for (const std::string& line : request.headers) {
            curl_slist* grown = curl_slist_append(headers, line.c_str());
            if (!grown) return false;
            headers = grown;
        }
        CURLcode result = CURLE_OK;
        auto set = [&](CURLoption option, auto value) {
            if (result == CURLE_OK) result = curl_easy_setopt(easy, option, value);
        };
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
        set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout.count()));
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.empty()) {
            set(CURLOPT_CAINFO, caFile.c_str());
            set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
        }
        set(CURLOPT_NOSIGNAL, 1L);
        // Lets a declared oversized body fail before any of it arrives.
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
        set(CURLOPT_WRITEFUNCTION, &Transfer::append);
        set(CURLOPT_WRITEDATA, static_cast<void*>(this));
        set(CURLOPT_ERRORBUFFER, errorText);
        set(CURLOPT_PRIVATE, static_cast<void*>(this));
        if (headers) set(CURLOPT_HTTPHEADER, headers);
        if (request.method == HttpRequest::Method::Post) {
            set(CURLOPT_POST, 1L);
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            set(CURLOPT_POSTFIELDS, request.body.c_str());
        }
        return result == CURLE_OK;
    }

    std::string describe(CURLcode result) const {
        if (overCap || result == CURLE_FILESIZE_EXCEEDED) return capMessage(bodyCap);
        std::string text = curl_easy_strerror(result);
        if (errorText[0] != '\0') text += std::string(": ") + errorText;
        return text;
    }
};

HttpClient& HttpClient::getInstance() {
    static HttpClient shared;
    [[maybe_unused]] static const bool registered = (registerWithFrameLoop(shared), true);
    return shared;
}

void HttpClient::registerWithFrameLoop(HttpClient& client) {
    Director::getInstance().addFramePoller([&client] { client.poll(); });
}

HttpClient::HttpClient() {
    // libcurl wants its global set-up done once, before any handle exists.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (curlReady) multi_ = curl_multi_init();
    if (!multi_) {
        logError("HTTP: libcurl did not start; every request will fail");
        return;
    }
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
}

HttpClient::~HttpClient() {
    cancelAll();
    curl_multi_cleanup(multi_);
}

void HttpClient::send(HttpRequest request, Callback onReply) {
    const UrlParts parts = UrlParts::of(request.url);
    const std::string target = parts.forLog();
    if (parts.scheme.empty()) return refuse(request, target, std::move(onReply), "malformed URL");
    if (parts.scheme != "http" && parts.scheme != "https") {
        return refuse(request, target, std::move(onReply),
                      "scheme '" + parts.scheme + "' is not allowed (only http and https)");
    }
    if (!multi_) return refuse(request, target, std::move(onReply), "HTTP is not available");

    auto transfer = std::make_unique<Transfer>(std::move(request), std::move(onReply));
    if (!transfer->configure(connectTimeout_, totalTimeout_, bodyCap_, caFile_)) {
        return refuse(transfer->request, target, std::move(transfer->onReply),
                      "could not set up the transfer");
    }
    if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
        return refuse(transfer->request, target, std::move(transfer->onReply),
                      "could not start the transfer");
    }
    CURL* easy = transfer->easy;
    transfers_.emplace(easy, std::move(transfer));
}

void HttpClient::refuse(const HttpRequest& request, const std::string& target, Callback onReply,
                        const std::string& why) {
    logWarning(
        escapeForLog("HTTP request '" + request.tag + "' to " + target + " refused: " + why));
    HttpResponse response;
    response.tag = request.tag;
    response.error = why;
    ready_.emplace_back(std::move(onReply), std::move(response));
}

void HttpClient::poll() {
    if (!transfers_.empty()) collectFinished();
    // Only the replies already waiting: one queued by a callback goes out on the next poll, so
    // a callback that keeps re-sending a refused URL cannot hold the frame for ever.
    for (std::size_t waiting = ready_.size(); waiting > 0 && !ready_.empty(); --waiting) {
        Delivery delivery = std::move(ready_.front());
        ready_.pop_front();
        deliver(delivery);
    }
}

void HttpClient::collectFinished() {
    int running = 0;
    const CURLMcode performed = curl_multi_perform(multi_, &running);
    if (performed != CURLM_OK) {
        logError(std::string("HTTP: driving the transfers failed: ") +
                 curl_multi_strerror(performed));
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message is gone once its handle leaves the multi handle: read it first.
        const CURLcode result = message->data.result;
        const auto found = transfers_.find(message->easy_handle);
        if (found == transfers_.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        transfers_.erase(found);
        curl_multi_remove_handle(multi_, transfer->easy);

        HttpResponse response;
        response.tag = std::move(transfer->request.tag);
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (result == CURLE_OK) {
            response.body = std::move(transfer->body);
        } else {
            response.error = transfer->describe(result);
            logWarning(escapeForLog("HTTP request '" + response.tag + "' to " +
                                    UrlParts::of(transfer->request.url).forLog() +
                                    " failed: " + response.error));
        }
        ready_.emplace_back(std::move(transfer->onReply), std::move(response));
    }
}

void HttpClient::deliver(Delivery& delivery) {
    auto& [onReply, response] = delivery;
    if (!onReply) return;
    try {
        onReply(response);
    } catch (const std::exception& e) {
        logError(escapeForLog("HTTP reply handler for '" + response.tag + "' threw: " + e.what()));
    } catch (...) {
        logError(escapeForLog("HTTP reply handler for '" + response.tag + "' threw"));
    }
}

std::size_t HttpClient::pendingCount() const {
    return transfers_.size() + ready_.size();
}

void HttpClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    connectTimeout_ = connect;
    totalTimeout_ = total;
}

void HttpClient::setBodyCap(std::size_t bytes) {
    bodyCap_ = bytes;
}

void HttpClient::setCaFile(std::string path) {
    caFile_ = std::move(path);
}

void HttpClient::cancelAll() {
    for (const auto& entry : transfers_) curl_multi_remove_handle(multi_, entry.first);
    // Swapped out first: a callback's captured state may send again while it is destroyed.
    auto doomedTransfers = std::move(transfers_);
    auto doomedReplies = std::move(ready_);
    transfers_.clear();
    ready_.clear();
}

}  // namespace qe
