#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/LogOnce.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Renderer.h"

namespace qe {

std::string Image::takeSurface(SDL_Surface* surface, const std::string& what) {
    if (!surface) return "cannot decode image " + what + ": " + IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return "cannot convert image " + what + ": " + SDL_GetError();
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(
            pixels_.data() + static_cast<std::size_t>(y) * width_ * 4,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(width_) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return "";
}

int Image::getMaxSide() {
    Renderer* renderer = Director::getInstance().getRenderer();
    const int device = renderer ? renderer->getMaxTextureSide() : 0;
    return device > 0 ? std::min(device, MAX_SIDE) : MAX_SIDE;
}

bool Image::succeeded(const std::string& failure, bool reportOnce) {
    if (failure.empty()) return true;
    if (reportOnce)
        LogOnce::shared().error(failure);
    else
        logError(failure);
    return false;
}

std::string Image::decode(SDL_RWops* stream, const std::string& what, uint32_t limit) {
    std::string why;
    std::optional<ImageHeader> header = ImageHeader::read(stream, &why);
    if (!header) {
        if (stream) SDL_RWclose(stream);
        return "cannot decode image " + what + ": it " + why;
    }
    if (header->getWidth() > limit || header->getHeight() > limit) {
        SDL_RWclose(stream);
        return "image " + what + " is " + std::to_string(header->getWidth()) + "x" +
               std::to_string(header->getHeight()) + " pixels, over the limit of " +
               std::to_string(limit) + " per side; it is not decoded";
    }
    if (header->getFormat() == ImageHeader::Format::Png) {
        // Straight into the picture's own rows: no surface in between, no conversion.
        const std::string failure = PngDecoder::decode(stream, width_, height_, pixels_);
        SDL_RWclose(stream);
        return failure.empty() ? "" : "cannot decode image " + what + ": " + failure;
    }
    // The decoder of the format the header showed. Not IMG_LoadTyped_RW: it takes its type only
    // for formats without a signature and otherwise asks every decoder in turn, so bytes that
    // begin as a JPEG but fail its stricter test would reach whichever decoder claims them next
    // (the SVG one takes any bytes with "<svg" near their start).
    SDL_Surface* surface = IMG_LoadJPG_RW(stream);
    SDL_RWclose(stream);
    if (!surface) return "cannot decode image " + what + ": " + IMG_GetError();
    return takeSurface(surface, what);
}

std::string Image::decodeBytes(const std::vector<uint8_t>& bytes, uint32_t limit) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX))
        return "cannot decode image from " + std::to_string(bytes.size()) + " bytes";
    return decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), "from bytes",
                  limit);
}

bool Image::init(const std::string& name) {
    const std::string path = FileUtils::getInstance().findFile(name);
    if (path.empty()) return false;
    // Read from the file as the decoder goes, so only the header is read before the check.
    return succeeded(decode(SDL_RWFromFile(path.c_str(), "rb"), "\"" + name + "\"",
                            static_cast<uint32_t>(getMaxSide())),
                     true);
}

bool Image::init(const std::vector<uint8_t>& bytes) {
    return succeeded(decodeBytes(bytes, static_cast<uint32_t>(getMaxSide())));
}

RefPtr<Image> Image::createOwned(const std::string& what, std::string& why,
                                 const std::function<std::string(Image&)>& decodeInto) {
    Image* created = new (std::nothrow) Image();
    if (!created) {
        why = "cannot decode image " + what + ": out of memory";
        return {};
    }
    // The pointer takes a reference of its own; the creation's one is let go at once.
    RefPtr<Image> image(created);
    created->release();
    why = decodeInto(*created);
    if (!why.empty()) image.reset();
    return image;
}

RefPtr<Image> Image::createOwnedWithBytes(const std::vector<uint8_t>& bytes, int maxSide,
                                          std::string& why) {
    return createOwned("from bytes", why, [&](Image& image) {
        return image.decodeBytes(bytes, static_cast<uint32_t>(std::clamp(maxSide, 0, MAX_SIDE)));
    });
}

RefPtr<Image> Image::createOwnedWithFile(const std::string& path, const std::string& what,
                                         int maxSide, std::string& why) {
    return createOwned(what, why, [&](Image& image) {
        return image.decode(SDL_RWFromFile(path.c_str(), "rb"), what,
                            static_cast<uint32_t>(std::clamp(maxSide, 0, MAX_SIDE)));
    });
}

bool Image::init(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        logError("image size out of range: " + std::to_string(width) + "x" +
                 std::to_string(height));
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height * 4, 0);
    if (rgba) std::memcpy(pixels_.data(), rgba, pixels_.size());
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool Image::saveToPNG(const std::string& path) const {
    if (pixels_.empty()) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_,
                                           32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError(std::string("cannot wrap image for saving: ") + SDL_GetError());
        return false;
    }
    // Written into a new file of our own beside the target, then renamed over it: a reader never
    // sees half a picture, a link placed at the path is replaced rather than followed, and the
    // temporary name is made exclusively, so nothing planted beforehand can redirect the write.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        logError("cannot write PNG \"" + path + "\": " + std::strerror(errno));
        SDL_FreeSurface(surface);
        return false;
    }
    fchmod(fd, 0644);  // a picture for others to read, not mkstemp's private 0600
    std::string error;
    FILE* file = fdopen(fd, "wb");
    SDL_RWops* out = file ? SDL_RWFromFP(file, SDL_TRUE) : nullptr;
    if (!out) {
        error = file ? SDL_GetError() : std::strerror(errno);
        if (file)
            std::fclose(file);
        else
            close(fd);
    } else {
        if (IMG_SavePNG_RW(surface, out, 0) != 0) error = IMG_GetError();
        // Closing flushes: a full disk shows here.
        if (SDL_RWclose(out) != 0 && error.empty()) error = SDL_GetError();
    }
    SDL_FreeSurface(surface);
    if (error.empty() && std::rename(temp.c_str(), path.c_str()) != 0) error = std::strerror(errno);
    if (!error.empty()) {
        logError("cannot write PNG \"" + path + "\": " + error);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace qe
