#pragma once
// The promotion kit's way to its service: where the service is, and the HTTP client every
// request of the kit goes through.

#include <cstddef>
#include <string>

#include "engine/network/HttpClient.h"

// The client is the kit's own, polled by the frame loop like the engine's shared one, so the
// kit's body cap and its cancelling on a new run touch no other request. Without a base address
// the kit is idle: nothing is ever sent, and the widgets stay empty.
class KVHttpManager {
public:
    // No reply from the service, app list or icon, may be larger.
    static constexpr std::size_t BODY_CAP = 1024 * 1024;

    // Created on first use; kept for the process.
    static KVHttpManager* getInstance();
    KVHttpManager(const KVHttpManager&) = delete;
    KVHttpManager& operator=(const KVHttpManager&) = delete;

    // The build's setting until set (the desktop app's --promo-url); a missing final "/" is
    // added, so the request paths follow it. "" makes the kit idle.
    const std::string& getBaseUrl() const { return baseUrl_; }
    void setBaseUrl(const std::string& url);
    bool isIdle() const { return baseUrl_.empty(); }

    // A form POST of body to the base address followed by path. False, with nothing sent and
    // no call-back to come, while the kit is idle.
    bool post(const std::string& path, std::string body, std::string tag,
              qe::HttpClient::Callback onReply);
    // A GET of an absolute address (an icon); false while idle.
    bool get(std::string url, std::string tag, qe::HttpClient::Callback onReply);
    // Drops every request in flight, without calling back.
    void cancelAll() { client_.cancelAll(); }
    // Requests whose reply has not been delivered yet.
    std::size_t pendingCount() const { return client_.pendingCount(); }

private:
    KVHttpManager();

    std::string baseUrl_;
    qe::HttpClient client_;
};
