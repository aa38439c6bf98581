#include "engine/render/ImageHeader.h"

#include <SDL.h>

#include <cstring>

namespace qe {

namespace {

bool readBytes(SDL_RWops* stream, uint8_t* into, std::size_t count) {
    return SDL_RWread(stream, into, 1, count) == count;
}

uint32_t bigEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

std::optional<ImageHeader> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Real pictures reach their frame header within a few segments (metadata, a colour profile
// in pieces); a stream of thousands of tiny segments is only there to keep the scan busy.
constexpr int kMaxJpegSegments = 4096;

bool isJpegFrameMarker(uint8_t marker) {
    // SOF0–SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isStandaloneJpegMarker(uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);  // TEM, RST0–RST7
}

}  // namespace

std::optional<ImageHeader> ImageHeader::read(SDL_RWops* stream, std::string* error) {
    if (!stream) return fail(error, "cannot be opened");
    const Sint64 start = SDL_RWtell(stream);
    struct SeekBack {
        SDL_RWops* stream;
        Sint64 to;
        ~SeekBack() { SDL_RWseek(stream, to, RW_SEEK_SET); }
    } seekBack{stream, start};

    uint8_t head[24];
    if (!readBytes(stream, head, 2)) return fail(error, "is not a PNG or JPEG picture");

    if (head[0] == 0xFF && head[1] == 0xD8) {
        // Segments of 0xFF, a marker and (for most markers) a two-byte length that counts
        // itself, until the frame header, which holds the size.
        for (int segment = 0; segment < kMaxJpegSegments; ++segment) {
            uint8_t marker = 0xFF;
            if (!readBytes(stream, &marker, 1) || marker != 0xFF)
                return fail(error, "is a JPEG picture whose segments are broken");
            while (marker == 0xFF) {  // any number of 0xFF may pad before a marker
                if (!readBytes(stream, &marker, 1))
                    return fail(error, "is a JPEG picture cut short before its frame header");
            }
            if (isStandaloneJpegMarker(marker)) continue;
            if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00)
                return fail(error, "is a JPEG picture without a frame header");
            uint8_t length[2];
            if (!readBytes(stream, length, 2) || bigEndian(length, 2) < 2)
                return fail(error, "is a JPEG picture whose segments are broken");
            if (isJpegFrameMarker(marker)) {
                uint8_t frame[5];  // precision, height, width
                if (bigEndian(length, 2) < 2 + sizeof frame || !readBytes(stream, frame, 5))
                    return fail(error, "is a JPEG picture with a broken frame header");
                const uint32_t height = bigEndian(frame + 1, 2);
                const uint32_t width = bigEndian(frame + 3, 2);
                // A height of 0 is given later in the file, which the decoder does not take.
                if (width == 0 || height == 0)
                    return fail(error, "is a JPEG picture without a width and height");
                return ImageHeader(Format::Jpeg, width, height);
            }
            if (SDL_RWseek(stream, bigEndian(length, 2) - 2, RW_SEEK_CUR) < 0)
                return fail(error, "is a JPEG picture cut short before its frame header");
        }
        return fail(error, "is a JPEG picture whose frame header does not come");
    }

    // The signature, then the first chunk, IHDR: its length (13), its type, width and height.
    if (!readBytes(stream, head + 2, sizeof kPngSignature - 2) ||
        std::memcmp(head, kPngSignature, sizeof kPngSignature) != 0) {
        return fail(error, "is not a PNG or JPEG picture");
    }
    if (!readBytes(stream, head + sizeof kPngSignature, sizeof head - sizeof kPngSignature))
        return fail(error, "is a PNG picture cut short in its header");
    const uint32_t width = bigEndian(head + 16, 4);
    const uint32_t height = bigEndian(head + 20, 4);
    // The format allows sides up to 2^31 - 1, and none of 0.
    if (bigEndian(head + 8, 4) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0 || width == 0 ||
        height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        return fail(error, "is a PNG picture with a broken header");
    }
    // The decoder reads on past the end of a stream cut short, taking stale bytes for the rest,
    // and can then go round the same chunk for ever; so every chunk, up to the end chunk, must
    // lie whole inside the stream: its length, type, data and check sum.
    const Sint64 size = SDL_RWsize(stream);
    for (Sint64 at = start + sizeof kPngSignature;;) {
        uint8_t chunk[8];
        if (size < 0 || at + 12 > size || SDL_RWseek(stream, at, RW_SEEK_SET) != at ||
            !readBytes(stream, chunk, sizeof chunk)) {
            return fail(error, "is a PNG picture cut short before its end");
        }
        const uint32_t length = bigEndian(chunk, 4);
        if (length > 0x7FFFFFFF) return fail(error, "is a PNG picture with a broken chunk");
        at += 12 + static_cast<Sint64>(length);
        if (at > size) return fail(error, "is a PNG picture cut short before its end");
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) break;
    }
    return ImageHeader(Format::Png, width, height);
}

}  // namespace qe
