#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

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

bool Image::init(const std::string& name) {
    auto bytes = FileUtils::getInstance().getDataFromFile(name);
    if (!bytes) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    return initFromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr, "\"" + name + "\"");
}

bool Image::init(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        logError("cannot decode image from 0 bytes");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return initFromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr, "from bytes");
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
