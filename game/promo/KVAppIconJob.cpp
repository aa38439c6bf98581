/*
 * Runs one decode through std::async and brings picture and reason back together in a future.
 * Polling never blocks, while taking the result empties the future, so it can happen once.
 */
#include "game/promo/KVAppIconJob.h"

#include <SDL.h>

#include <chrono>
#include <system_error>
#include <utility>

KVAppIconJob::KVAppIconJob(int id, unsigned generation, std::string bytes, Decode decode)
    : id_(id), generation_(generation) {
    try {
        // The async policy matters: a deferred task would never report ready to isDone(), and the
        // poll would wait for ever.
        result_ =
            std::async(std::launch::async, [bytes = std::move(bytes), decode = std::move(decode)] {
                Result result;
                result.image = decode(bytes, result.why);
                // SDL keeps its error text in a block per thread; for a thread it did not
                // start, only this frees it.
                SDL_TLSCleanup();
                return result;
            });
    } catch (const std::system_error& error) {
        // A promise already kept gives a future that is ready at once, so this failure reaches the
        // caller through isDone() and take() like any other.
        std::promise<Result> failed;
        failed.set_value(
            {nullptr, std::string("is not decoded: no thread (") + error.what() + ")"});
        result_ = failed.get_future();
    }
}

bool KVAppIconJob::isDone() const {
    return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

qe::RefPtr<qe::Image> KVAppIconJob::take(std::string& why) {
    Result result = result_.get();
    why = std::move(result.why);
    return std::move(result.image);
}
