#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/LogOnce.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/Renderer.h"

namespace qe {

bool Image::initFromSurface(SDL_Surface* surface, const std::string& what) {
    if (!surface) {
        logError("cannot decode image " + what + ": " + IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        logError("cannot convert image " + what + ": " + SDL_GetError());
        return false;
    }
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
    return true;
}

int Image::getMaxSide() {
    Renderer* renderer = Director::getInstance().getRenderer();
    const int device = renderer ? renderer->getMaxTextureSide() : 0;
    return device > 0 ? std::min(device, MAX_SIDE) : MAX_SIDE;
}

bool Image::decode(SDL_RWops* stream, const std::string& what, bool reportOnce) {
    auto report = [&](const std::string& message) {
        if (reportOnce)
            LogOnce::shared().error(message);
        else
            logError(message);
    };
    std::string why;
    std::optional<ImageHeader> header = ImageHeader::read(stream, &why);
    if (!header) {
        if (stream) SDL_RWclose(stream);
        report("cannot decode image " + what + ": it " + why);
        return false;
    }
    const auto limit = static_cast<uint32_t>(getMaxSide());
    if (header->getWidth() > limit || header->getHeight() > limit) {
        SDL_RWclose(stream);
        report("image " + what + " is " + std::to_string(header->getWidth()) + "x" +
               std::to_string(header->getHeight()) + " pixels, over the limit of " +
               std::to_string(limit) + " per side; it is not decoded");
        return false;
    }
    // The decoder of the format the header showed. Not IMG_LoadTyped_RW: it takes its type only
    // for formats without a signature and otherwise asks every decoder in turn, so bytes that
    // begin as a JPEG but fail its stricter test would reach whichever decoder claims them next
    // (the SVG one takes any bytes with "<svg" near their start).
    SDL_Surface* surface = header->getFormat() == ImageHeader::Format::Png ? IMG_LoadPNG_RW(stream)
                                                                           : IMG_LoadJPG_RW(stream);
    SDL_RWclose(stream);
    if (!surface) {
        report("cannot decode image " + what + ": " + IMG_GetError());
        return false;
    }
    return initFromSurface(surface, what);
}

bool Image::init(const std::string& name) {
    const std::string path = FileUtils::getInstance().findFile(name);
    if (path.empty()) return false;
    // Read from the file as the decoder goes, so only the header is read before the check.
    return decode(SDL_RWFromFile(path.c_str(), "rb"), "\"" + name + "\"", true);
}

bool Image::init(const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        logError("cannot decode image from " + std::to_string(bytes.size()) + " bytes");
        return false;
    }
    return decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), "from bytes",
                  false);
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
    // Write beside the target and rename, so a reader never sees half a picture.
    std::string temp = path + ".part";
    bool ok = IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        logError("cannot write PNG \"" + path + "\": " + IMG_GetError());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace qe
