#pragma once
// The thread that runs HTTP transfers: it owns a libcurl multi handle and drives it, so DNS,
// certificate loading and TLS handshakes never run on the frame thread.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/HttpRequest.h"

namespace qe {

class HttpWorker {
public:
    // One request as handed to the thread, with the limits in force when it was sent.
    struct Job {
        std::uint64_t id = 0;
        HttpRequest request;
        std::chrono::milliseconds connectTimeout{};
        std::chrono::milliseconds totalTimeout{};
        std::size_t bodyCap = 0;
        std::string caFile;
    };
    // What came of one job: a status and body, or an error.
    struct Result {
        std::uint64_t id = 0;
        long status = 0;
        std::string body;
        std::string error;
    };
    // What the thread has to report since it was last asked.
    struct Finished {
        std::vector<Result> results;
        // libcurl failing as a whole, for the frame thread to log: this thread logs nothing.
        std::vector<std::string> problems;
    };

    // Null, with the reason logged, when libcurl or the thread cannot start.
    static std::unique_ptr<HttpWorker> start();
    // Wakes the thread and joins it; every job and transfer is dropped.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void submit(Job job);
    // Drops every job and transfer. A result finished just before may still be collected.
    void cancelAll();
    // Takes what has finished. Touches no lock while nothing has, and the thread never holds
    // the lock while it waits for the network.
    Finished collect();

private:
    explicit HttpWorker(void* multi);
    void run();
    // Hands the thread's news to collect().
    void publish(Finished& done);
    void wake();

    void* const multi_;  // CURLM*: driven by the thread alone, woken from any thread
    std::mutex mutex_;
    std::deque<Job> incoming_;
    Finished finished_;
    // Set with finished_ filled, cleared with it emptied, both under mutex_.
    std::atomic<bool> hasFinished_{false};
    bool cancelRequested_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace qe
