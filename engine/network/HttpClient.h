#pragma once
// Runs HTTP requests on a thread of its own and hands their replies back on the frame thread.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace qe {

class HttpWorker;

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // The shared client; the first call hooks its poll() into the frame loop.
    static HttpClient& getInstance();

    // A private client that nobody polls but its owner (tests).
    HttpClient();
    // Joins the transfer thread; no callback runs afterwards.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Never calls onReply from inside send, not even for a refused URL: every reply arrives
    // from poll(), so a caller is never re-entered while it is still setting up.
    void send(HttpRequest request, Callback onReply);
    // Calls back, on the calling thread, for the requests that finished; the transfers
    // themselves run on the client's own thread, so this never waits for the network.
    void poll();
    // Requests whose reply has not been delivered yet.
    std::size_t pendingCount() const;

    // Apply to requests sent from now on.
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    void setBodyCap(std::size_t bytes);
    // Trusts only the certificate authorities in this PEM file; empty (the default) trusts the
    // system's store. Verification itself is always on.
    void setCaFile(std::string path);

    // Drops every transfer and every undelivered reply without calling back.
    void cancelAll();

private:
    // A sent request whose reply has not been delivered.
    struct Waiting {
        Callback onReply;
        std::string tag;
        // What the log may show of the URL.
        std::string target;
    };
    using Delivery = std::pair<Callback, HttpResponse>;

    static void registerWithFrameLoop(HttpClient& client);
    void refuse(std::string tag, const std::string& target, Callback onReply,
                const std::string& why);
    void collectFinished();
    static void deliver(Delivery& delivery);

    // Null when libcurl did not start: every request is refused.
    std::unique_ptr<HttpWorker> worker_;
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::uint64_t, Waiting> waiting_;
    std::deque<Delivery> ready_;
    std::chrono::milliseconds connectTimeout_{std::chrono::seconds(10)};
    std::chrono::milliseconds totalTimeout_{std::chrono::seconds(30)};
    std::size_t bodyCap_ = 4 * 1024 * 1024;
    std::string caFile_;
};

}  // namespace qe
