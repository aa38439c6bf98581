#pragma once
// Decodes many picture files at once: worker threads decode ahead while the calling thread takes
// each picture, in order, as soon as it is ready (and decodes one itself whenever none is ready
// and one is left). Only a few decoded pictures wait at any time, so a long list never holds
// them all in memory together.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

namespace qe {

class ImageBatchDecoder {
public:
    struct File {
        std::string path;  // a full path, found beforehand
        std::string what;  // how a failure names the picture ("\"home/bg.png\"")
    };
    // The picture, or null with why saying what went wrong.
    struct Result {
        RefPtr<Image> image;
        std::string why;
    };

    // Decodes every file with Image::createOwnedWithFile (a side over maxSide refused from the
    // header) and hands its result to take(index, result) on the calling thread, in the order
    // of files. Returns once every file has been handed over.
    static void decode(const std::vector<File>& files, int maxSide,
                       const std::function<void(std::size_t, Result&)>& take);

    // The most threads that decode besides the calling one.
    static constexpr unsigned MAX_WORKERS = 4;
};

}  // namespace qe
