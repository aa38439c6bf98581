#pragma once
// The format and size of an encoded picture (PNG or JPEG), read from its first bytes without
// decoding it, so that a picture too big to hold is refused before anything is allocated; and,
// for a PNG, that none of its chunks is cut short, which the decoder does not notice.

#include <cstdint>
#include <optional>
#include <string>

struct SDL_RWops;

namespace qe {

class ImageHeader {
public:
    enum class Format { Png, Jpeg };

    // Reads from the stream's position and seeks back there. nullopt when the stream holds
    // neither a PNG nor a JPEG whose size can be read, or a PNG whose chunks do not all lie whole
    // in the stream up to its end chunk; error, when given, then says why in words that follow
    // "it" ("is not a PNG or JPEG picture").
    static std::optional<ImageHeader> read(SDL_RWops* stream, std::string* error = nullptr);

    Format getFormat() const { return format_; }
    uint32_t getWidth() const { return width_; }
    uint32_t getHeight() const { return height_; }

private:
    ImageHeader(Format format, uint32_t width, uint32_t height)
        : format_(format), width_(width), height_(height) {}

    Format format_;
    uint32_t width_, height_;
};

}  // namespace qe
