/*
 * Tracks requests from send to reply while the worker's thread does the transfers. An accepted
 * request sits in waiting_ under its id until collectFinished matches a result to it and moves the
 * reply to ready_; a refused one goes straight to ready_. poll then delivers from ready_, so both
 * kinds reach their callback by the same path. Neither container has a lock, so send, poll and
 * cancelAll must be called on one thread.
 */
#include "engine/network/HttpClient.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/network/HttpWorker.h"
#include "engine/network/LogText.h"
#include "engine/network/UrlParts.h"
#include "engine/platform/Director.h"

namespace qe {

HttpClient& HttpClient::getInstance() {
    static HttpClient shared;
    // The comma expression turns a void call into an initialiser, so the once-only set-up of local
    // statics also limits the registration to one.
    [[maybe_unused]] static const bool registered = (registerWithFrameLoop(shared), true);
    return shared;
}

void HttpClient::registerWithFrameLoop(HttpClient& client) {
    Director::getInstance().addFramePoller([&client] { client.poll(); });
}

HttpClient::HttpClient() : worker_(HttpWorker::start()) {}

HttpClient::~HttpClient() {
    cancelAll();
}

void HttpClient::send(HttpRequest request, Callback onReply) {
    const UrlParts parts = UrlParts::of(request.url);
    std::string target = parts.forLog();
    if (parts.scheme.empty()) {
        return refuse(std::move(request.tag), target, std::move(onReply), "malformed URL");
    }
    if (parts.scheme != "http" && parts.scheme != "https") {
        return refuse(std::move(request.tag), target, std::move(onReply),
                      "scheme '" + parts.scheme + "' is not allowed (only http and https)");
    }
    if (!worker_) {
        return refuse(std::move(request.tag), target, std::move(onReply), "HTTP is not available");
    }

    // Ids are not reused, not even after cancelAll, so a late result of a cancelled request cannot
    // be taken for a newer one's.
    const std::uint64_t id = nextId_++;
    // The worker's result carries only the id; the callback, tag and log target are kept here for
    // collectFinished to join to it.
    waiting_.emplace(id, Waiting{std::move(onReply), std::move(request.tag), std::move(target)});
    worker_->submit(
        HttpWorker::Job{id, std::move(request), connectTimeout_, totalTimeout_, bodyCap_, caFile_});
}

void HttpClient::refuse(std::string tag, const std::string& target, Callback onReply,
                        const std::string& why) {
    logWarning(escapeForLog("HTTP request '" + tag + "' to " + target + " refused: " + why));
    HttpResponse response;
    response.tag = std::move(tag);
    response.error = why;
    ready_.emplace_back(std::move(onReply), std::move(response));
}

void HttpClient::poll() {
    // collectFinished uses worker_ without a null test: waiting_ gains entries only after send has
    // found a worker.
    if (!waiting_.empty()) collectFinished();
    // Only the replies already waiting: one queued by a callback goes out on the next poll, so
    // a callback that keeps re-sending a refused URL cannot hold the frame for ever.
    for (std::size_t waiting = ready_.size(); waiting > 0 && !ready_.empty(); --waiting) {
        // Moved out and popped before the call, because the callback may itself call send or
        // cancelAll and change ready_. The empty test in the loop covers a cancelAll that removes
        // replies already counted.
        Delivery delivery = std::move(ready_.front());
        ready_.pop_front();
        deliver(delivery);
    }
}

void HttpClient::collectFinished() {
    HttpWorker::Finished finished = worker_->collect();
    for (const std::string& problem : finished.problems) logError("HTTP: " + problem);
    for (HttpWorker::Result& result : finished.results) {
        // Absent when it was cancelled after the thread finished it.
        const auto found = waiting_.find(result.id);
        if (found == waiting_.end()) continue;
        Waiting waiting = std::move(found->second);
        waiting_.erase(found);

        HttpResponse response;
        response.tag = std::move(waiting.tag);
        response.status = result.status;
        response.body = std::move(result.body);
        response.error = std::move(result.error);
        // Only transport failures are logged; a 404 has an empty error and reaches the callback
        // without a warning.
        if (!response.error.empty()) {
            logWarning(escapeForLog("HTTP request '" + response.tag + "' to " + waiting.target +
                                    " failed: " + response.error));
        }
        ready_.emplace_back(std::move(waiting.onReply), std::move(response));
    }
}

void HttpClient::deliver(Delivery& delivery) {
    auto& [onReply, response] = delivery;
    if (!onReply) return;
    // A throwing handler is contained here, so the remaining replies still go out and nothing
    // escapes into the frame loop.
    try {
        onReply(response);
    } catch (const std::exception& e) {
        logError(escapeForLog("HTTP reply handler for '" + response.tag + "' threw: " + e.what()));
    } catch (...) {
        logError(escapeForLog("HTTP reply handler for '" + response.tag + "' threw"));
    }
}

std::size_t HttpClient::pendingCount() const {
    // A request is in one container at a time, so none is counted twice; a reply being delivered
    // has already left both.
    return waiting_.size() + ready_.size();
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
    if (worker_) worker_->cancelAll();
    // Swapped out first: a callback's captured state may send again while it is destroyed.
    auto doomedWaiting = std::move(waiting_);
    auto doomedReplies = std::move(ready_);
    // A moved-from container need not be empty, hence the clearing. The old contents are destroyed
    // only when the function returns, so a request sent from there lands in the cleared containers
    // and is kept.
    waiting_.clear();
    ready_.clear();
}

}  // namespace qe
