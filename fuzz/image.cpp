// Picture bytes as a downloaded icon takes them: checked from their header, decoded into an
// image, and made into a texture of the headless renderer.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/QuietLog.h"
#include "tests/support/HeadlessApp.h"

using qe::fuzz::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qe::fuzz::quietLog();
    qe::test::headlessApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    if (qe::Image* image = qe::Image::createWithBytes(bytes)) {
        const int width = image->getWidth();
        const int height = image->getHeight();
        check(width > 0 && height > 0 && width <= qe::Image::getMaxSide() &&
                  height <= qe::Image::getMaxSide(),
              "a decoded picture's sides lie within the limit");
        check(image->getDataLength() == static_cast<std::size_t>(width) * height * 4,
              "a decoded picture holds four bytes a pixel");
        image->getPixel(width - 1, height - 1);
        qe::Texture::createWithImage(image);
    }
    qe::AutoreleasePool::getInstance().drain();
    return 0;
}
