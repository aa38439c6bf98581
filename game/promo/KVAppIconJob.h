#pragma once
// One downloaded app icon decoding on a thread of its own, so that no frame waits for it; the
// frame thread asks whether it is done and then takes the picture.

#include <functional>
#include <future>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

class KVAppIconJob {
public:
    // What the thread runs: the bytes to the picture, whose only reference the pointer holds, or
    // to null with why filled in. It must log nothing and autorelease nothing.
    using Decode = std::function<qe::RefPtr<qe::Image>(const std::string& bytes, std::string& why)>;

    // Starts decoding the bytes of app id's icon, downloaded for the list of that generation.
    // When no thread can be started the job is done at once, with no picture.
    KVAppIconJob(int id, unsigned generation, std::string bytes, Decode decode);
    // Waits for the thread if it is still running.
    ~KVAppIconJob() = default;
    KVAppIconJob(const KVAppIconJob&) = delete;
    KVAppIconJob& operator=(const KVAppIconJob&) = delete;

    int getId() const { return id_; }
    unsigned getGeneration() const { return generation_; }
    // The thread has finished: take() returns at once.
    bool isDone() const;
    // The picture, or null with why filled in; taken once, on the frame thread, so the picture
    // is released there.
    qe::RefPtr<qe::Image> take(std::string& why);

private:
    struct Result {
        qe::RefPtr<qe::Image> image;
        std::string why;
    };

    int id_;
    unsigned generation_;
    std::future<Result> result_;
};
