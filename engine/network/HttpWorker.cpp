#include "engine/network/HttpWorker.h"

#include <curl/curl.h>

#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/network/HttpTransfer.h"

namespace qe {

namespace {

// Enough for the few hosts the game talks to; more requests to one host wait for a free
// connection instead of opening a flood of sockets.
constexpr long kMaxConnectionsPerHost = 6;
// The longest the thread sleeps with nothing to do; libcurl's own timers and a wake-up from
// submit, cancelAll or the destructor end the sleep sooner.
constexpr int kIdleWaitMs = 1000;

// The thread's transfers by their easy handle; only the thread touches them.
using Transfers = std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>>;

std::string failure(const char* what, CURLMcode code) {
    return std::string(what) + " failed: " + curl_multi_strerror(code);
}

void dropAll(CURLM* multi, Transfers& transfers) {
    for (const auto& entry : transfers) curl_multi_remove_handle(multi, entry.first);
    transfers.clear();
}

// A job libcurl will not take comes straight back as a failed result.
void startAll(CURLM* multi, std::deque<HttpWorker::Job>& jobs, Transfers& transfers,
              HttpWorker::Finished& done) {
    for (HttpWorker::Job& job : jobs) {
        auto transfer = std::make_unique<HttpTransfer>(std::move(job));
        const char* fault = nullptr;
        if (!transfer->configure()) {
            fault = "could not set up the transfer";
        } else if (curl_multi_add_handle(multi, transfer->easy()) != CURLM_OK) {
            fault = "could not start the transfer";
        }
        if (fault) {
            done.results.push_back(HttpWorker::Result{transfer->id(), 0, "", fault});
            continue;
        }
        CURL* easy = transfer->easy();
        transfers.emplace(easy, std::move(transfer));
    }
}

void collectDone(CURLM* multi, Transfers& transfers, HttpWorker::Finished& done) {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message is gone once its handle leaves the multi handle: read it first.
        const CURLcode result = message->data.result;
        const auto found = transfers.find(message->easy_handle);
        if (found == transfers.end()) continue;
        curl_multi_remove_handle(multi, found->first);
        done.results.push_back(found->second->finish(result));
        transfers.erase(found);
    }
}

}  // namespace

std::unique_ptr<HttpWorker> HttpWorker::start() {
    // libcurl wants its global set-up done once, before any handle exists.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    CURLM* multi = curlReady ? curl_multi_init() : nullptr;
    if (!multi) {
        logError("HTTP: libcurl did not start; every request will fail");
        return nullptr;
    }
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
    std::unique_ptr<HttpWorker> worker(new HttpWorker(multi));
    try {
        worker->thread_ = std::thread(&HttpWorker::run, worker.get());
    } catch (const std::system_error& e) {
        logError(std::string("HTTP: the transfer thread did not start (") + e.what() +
                 "); every request will fail");
        return nullptr;
    }
    return worker;
}

HttpWorker::HttpWorker(void* multi) : multi_(multi) {}

HttpWorker::~HttpWorker() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake();
    if (thread_.joinable()) thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpWorker::submit(Job job) {
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        first = incoming_.empty();
        incoming_.push_back(std::move(job));
    }
    // A queue that already held a job has had its wake-up, and the thread takes the whole queue
    // at once: a burst of requests costs one.
    if (first) wake();
}

void HttpWorker::cancelAll() {
    std::deque<Job> doomedJobs;
    Finished doomedResults;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        doomedJobs.swap(incoming_);
        std::swap(doomedResults, finished_);
        hasFinished_.store(false, std::memory_order_relaxed);
        cancelRequested_ = true;
    }
    wake();
}

HttpWorker::Finished HttpWorker::collect() {
    Finished taken;
    if (!hasFinished_.load(std::memory_order_acquire)) return taken;
    const std::lock_guard<std::mutex> lock(mutex_);
    std::swap(taken, finished_);
    hasFinished_.store(false, std::memory_order_relaxed);
    return taken;
}

void HttpWorker::wake() {
    // Safe from any thread; a wake-up sent while the thread is busy ends its next wait at once,
    // so none is lost.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpWorker::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    Transfers transfers;
    for (;;) {
        std::deque<Job> jobs;
        bool cancel = false;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            cancel = std::exchange(cancelRequested_, false);
            jobs.swap(incoming_);
        }
        // Jobs taken with a cancel came after it: drop the old transfers, then start these.
        if (cancel) dropAll(multi, transfers);

        Finished done;
        startAll(multi, jobs, transfers, done);
        int running = 0;
        const CURLMcode performed = curl_multi_perform(multi, &running);
        if (performed != CURLM_OK) {
            done.problems.push_back(failure("driving the transfers", performed));
        }
        collectDone(multi, transfers, done);
        publish(done);

        const CURLMcode waited = curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
        if (waited != CURLM_OK) {
            Finished failed;
            failed.problems.push_back(failure("waiting for the transfers", waited));
            publish(failed);
            // A wait that keeps failing must not turn into a busy loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(kIdleWaitMs));
        }
    }
    dropAll(multi, transfers);
}

void HttpWorker::publish(Finished& done) {
    if (done.results.empty() && done.problems.empty()) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    for (Result& result : done.results) finished_.results.push_back(std::move(result));
    for (std::string& problem : done.problems) finished_.problems.push_back(std::move(problem));
    hasFinished_.store(true, std::memory_order_release);
}

}  // namespace qe
