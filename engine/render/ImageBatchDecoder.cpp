#include "engine/render/ImageBatchDecoder.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace qe {

namespace {

ImageBatchDecoder::Result decodeFile(const ImageBatchDecoder::File& file, int maxSide) {
    ImageBatchDecoder::Result result;
    result.image = Image::createOwnedWithFile(file.path, file.what, maxSide, result.why);
    return result;
}

}  // namespace

void ImageBatchDecoder::decode(const std::vector<File>& files, int maxSide,
                               const std::function<void(std::size_t, Result&)>& take) {
    const std::size_t count = files.size();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers =
        std::min<std::size_t>({count > 0 ? count - 1 : 0, MAX_WORKERS, cores - 1});
    // Pictures decoded ahead of the one the caller is taking: enough to keep every worker busy
    // while the caller uploads, few enough to keep the memory small.
    const std::size_t ahead = workers + 2;

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::optional<Result>> done(count);
    std::size_t next = 0;   // the first file no thread has taken
    std::size_t taken = 0;  // the files handed to the caller
    const auto work = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return next >= count || next < taken + ahead; });
                if (next >= count) return;
                index = next++;
            }
            Result result = decodeFile(files[index], maxSide);
            {
                std::lock_guard<std::mutex> lock(mutex);
                done[index] = std::move(result);
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    // Ends the workers however the caller's take leaves: nothing past it is decoded.
    struct Join {
        std::mutex& mutex;
        std::condition_variable& changed;
        std::size_t& next;
        std::size_t count;
        std::vector<std::thread>& threads;
        ~Join() {
            {
                std::lock_guard<std::mutex> lock(mutex);
                next = count;
            }
            changed.notify_all();
            for (std::thread& thread : threads) thread.join();
        }
    } join{mutex, changed, next, count, threads};
    for (std::size_t i = 0; i < workers; ++i) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the calling thread decodes what no worker takes
        }
    }
    for (std::size_t index = 0; index < count; ++index) {
        Result result;
        std::unique_lock<std::mutex> lock(mutex);
        if (next == index) {
            ++next;
            lock.unlock();
            result = decodeFile(files[index], maxSide);
            lock.lock();
        } else {
            changed.wait(lock, [&] { return done[index].has_value(); });
            result = std::move(*done[index]);
            done[index].reset();
        }
        ++taken;
        lock.unlock();
        changed.notify_all();
        take(index, result);
    }
}

}  // namespace qe
