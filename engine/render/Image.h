#pragma once
// An 8-bit RGBA picture in memory (rows top first) with pixel access, PNG/JPEG in, PNG out.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Surface;

namespace qe {

class Image : public Ref {
public:
    // Decodes a data file found through the search paths.
    static Image* createWithFile(const std::string& name) {
        return createAutoreleased<Image>(name);
    }
    // Decodes encoded bytes (PNG, JPEG).
    static Image* createWithBytes(const std::vector<uint8_t>& bytes) {
        return createAutoreleased<Image>(bytes);
    }
    // A blank (transparent) picture, or one from raw RGBA rows.
    static Image* createBlank(int width, int height) {
        return createAutoreleased<Image>(width, height, nullptr);
    }
    static Image* createWithRGBA(int width, int height, const uint8_t* rgba) {
        return createAutoreleased<Image>(width, height, rgba);
    }

    // Takes ownership of an SDL surface of any format and frees it.
    static Image* createWithSurface(SDL_Surface* surface) {
        return createAutoreleased<Image>(surface);
    }

    bool init(const std::string& name);
    bool init(SDL_Surface* surface) { return initFromSurface(surface, "from a surface"); }
    bool init(const std::vector<uint8_t>& bytes);
    bool init(int width, int height, const uint8_t* rgba);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    uint8_t* getData() { return pixels_.data(); }
    const uint8_t* getData() const { return pixels_.data(); }
    std::size_t getDataLength() const { return pixels_.size(); }
    // (x, y) counted from the top-left corner; out of range reads transparent black.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);

    // Writes a PNG with alpha; false (with a log line) on failure.
    bool saveToPNG(const std::string& path) const;

private:
    bool initFromSurface(SDL_Surface* surface, const std::string& what);
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace qe
